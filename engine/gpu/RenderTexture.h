// A GPU-only float texture that compute kernels read and (with random write) write, with an optional
// mip chain that is regenerated only when asked. Owned by whoever holds the shared_ptr to it.
#pragma once

#include "engine/gpu/Texture.h"
#include "engine/math/Color.h"

namespace engine::gpu {

enum class RenderTextureReadWrite { Linear };  // float data: never colour-space converted

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Linear);

    // Configuration, read by Create -------------------------------------------------------------
    bool useMipMap = false;          // allocate the full mip chain
    bool autoGenerateMips = false;   // never honoured: mips change only through GenerateMips
    bool enableRandomWrite = false;  // may be bound to kernels as a writable image
    // Layers: above 0, a texture array of that many width × height layers (kernels see it as an
    // image2DArray or sampler2DArray); 0, a plain 2D texture.
    int volumeDepth = 0;

    // GPU storage -------------------------------------------------------------------------------
    bool Create();  // false (with a log line) without a GL context
    bool IsCreated() const { return HandleIsLive(); }
    void Release() { ReleaseHandle(); }
    void GenerateMips();  // rebuilds levels 1.. from level 0; nothing without a mip chain (2D only)
    // Sets every texel of every level to `value` (missing channels dropped), creating the texture
    // first if needed; false without a GL context. Queued after earlier GPU work like a kernel.
    bool Fill(Color value);

    RenderTextureFormat format() const { return _format; }
    int depth() const { return _depthBits; }
    RenderTextureReadWrite readWrite() const { return _readWrite; }
    uint32_t PrepareForGpu() override;

private:
    RenderTextureFormat _format;
    int _depthBits;  // always 0 here: compute textures have no depth buffer
    RenderTextureReadWrite _readWrite;
};

}  // namespace engine::gpu
