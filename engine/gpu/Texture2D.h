// A texture whose pixels live on the CPU (float channels), with raw-data load, per-pixel writes and
// bilinear sampling. `Apply` publishes the pixels: CPU samples see them at once, the GPU copy is
// uploaded the next time a kernel binds the texture.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/gpu/Texture.h"
#include "engine/math/Color.h"

namespace engine::gpu {

class Texture2D final : public Texture {
public:
    // Pixels start at zero. `linear` is accepted for symmetry with colour textures: float data is
    // never colour-space converted.
    Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear = true);

    TextureFormat format() const { return _format; }

    // Pixels --------------------------------------------------------------------------------------
    void SetPixel(int x, int y, Color c);  // missing channels are dropped; out of range: logged, ignored
    Color GetPixel(int x, int y) const;    // missing channels read as (.., 0, 1)
    // Bilinear between texel centres at (u, v) in texture coordinates, wrapping or clamping by
    // `wrapMode`.
    Color GetPixelBilinear(float u, float v) const;
    // Replaces every pixel; the size must match exactly (else one log line and nothing changes).
    bool LoadRawTextureData(const void* data, size_t bytes);
    bool LoadRawTextureData(std::span<const float> data) { return LoadRawTextureData(data.data(), data.size_bytes()); }
    std::span<const float> GetRawTextureData() const { return _pixels; }
    void Apply();  // marks the GPU copy stale

    uint32_t PrepareForGpu() override;

private:
    const float* Texel(int x, int y) const {
        return &_pixels[(size_t(y) * size_t(_width) + size_t(x)) * size_t(_channels)];
    }

    TextureFormat _format;
    bool _mipChain;
    std::vector<float> _pixels;  // row-major from y = 0, `_channels` floats per pixel
    bool _gpuStale = true;
};

}  // namespace engine::gpu
