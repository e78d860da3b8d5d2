// Base of every GPU-visible texture: the float render textures compute kernels write, the float CPU
// textures (noise, read-back copies) and the RGBA8 colour textures of materials and text. It holds
// the size, the sampling state and the GL object behind it, which it owns: destroyed without a
// current GL context, it queues the name for deletion (GpuGarbage) rather than losing it. After a
// context replacement (ContextReset.h) the next PrepareForGpu makes a new GL texture: the CPU-side
// textures upload their pixels again, a render texture comes back empty for its owner to refill.
//
// Row order, the same for every texture type: row 0 is the first row in memory, written by kernels
// at y = 0 and sampled at v = 0 (GL's bottom row). Pixel (x, y) of a float texture over a world tile
// is the point (x, z) = ((x + 0.5) / width, (y + 0.5) / height) × tile size.
#pragma once

#include <cstdint>

#include "engine/gpu/TextureFormats.h"

namespace engine::gpu {

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    int channelCount() const { return _channels; }
    int mipCount() const { return _mipCount; }  // 1 without a mip chain
    // Layers of a texture array (RenderTexture::volumeDepth); 0 for a plain 2D texture.
    int layers() const { return _layers; }
    uint32_t GlTarget() const;  // GL_TEXTURE_2D, or GL_TEXTURE_2D_ARRAY for an array

    // Sampling state, used wherever the texture is read through a sampler.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;  // 1 = off

    // Engine-internal: the GL texture name, made and brought up to date on first GPU use (0 when no
    // GL context exists); and the GL sized internal format.
    virtual uint32_t PrepareForGpu() = 0;
    uint32_t NativeHandle() const { return _handle; }
    bool HandleIsLive() const;                  // a GL texture of the current context exists
    virtual uint32_t GlInternalFormat() const;  // float formats by channel count unless overridden
    // Channels the GPU copy holds: ES 3.1 has no two-channel image format for compute, so there a
    // two-channel texture is stored as four (the shaders read .rg either way).
    int StoredChannels() const;
    // Copies mip level `mip` as StoredChannels() floats per texel into `out`, or, with a pixel pack
    // buffer bound, to that offset in it. Desktop GL reads the texture itself; ES reads it through
    // a framebuffer (it has no glGetTexImage).
    void ReadStoredLevel(int mip, void* out);
    void ApplySamplerState();  // on the texture bound to GlTarget()
    // The sampling fields were changed since they were last applied to the GL texture: a draw or a
    // compute kernel binding it applies them then, and only then (applying them costs llvmpipe tens
    // of µs a binding, more than the work of a small draw).
    bool SamplerStateStale() const {
        return filterMode != _appliedFilter || wrapMode != _appliedWrap || anisoLevel != _appliedAniso;
    }

protected:
    Texture(int width, int height, int channels) : _width(width), _height(height), _channels(channels) {}
    bool AllocateStorage(int mipCount);  // immutable storage on the GPU; false without a context
    void ReleaseHandle();
    // Forgets a GL name whose context is gone (without deleting it); true when it did, so the
    // caller marks its GPU copy stale.
    bool ForgetDeadHandle();

    int _width;
    int _height;
    int _channels;  // channels per texel: 2 or 4 (float), 4 (RGBA8)
    int _mipCount = 1;
    int _layers = 0;  // set before AllocateStorage for an array
    uint32_t _handle = 0;
    uint64_t _handleGeneration = 0;                    // GlContext::Generation() when _handle was made
    FilterMode _appliedFilter = FilterMode::Bilinear;  // the sampling fields as last applied
    TextureWrapMode _appliedWrap = TextureWrapMode::Repeat;
    int _appliedAniso = 1;
};

int FullMipCount(int width, int height);  // levels down to 1 × 1

}  // namespace engine::gpu
