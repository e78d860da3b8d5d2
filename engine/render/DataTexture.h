// A 2D texture of 32-bit floats, four per texel (RGBA32F), for data a shader reads with texelFetch:
// baked vertex-animation frames, look-up tables. Point sampled, clamped. The values are kept on the
// CPU and uploaded by the renderer on first use and again after an edit. Shared by whoever holds it.
// One of the engine's texture types (engine/gpu/Texture.h): the same row order and GL ownership.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gpu/Texture.h"
#include "engine/math/Vector3.h"

namespace engine {

class DataTexture final : public gpu::Texture {
public:
    DataTexture(int width, int height, std::string textureName = "DataTexture");

    std::string name;

    // Row 0 first, width × height × 4 floats.
    const std::vector<float>& values() const { return _values; }
    Vector4 Get(int x, int y) const;        // zero outside the texture
    void Set(int x, int y, Vector4 value);  // ignored outside the texture

    uint32_t PrepareForGpu() override;  // uploads if changed

private:
    std::vector<float> _values;
    uint64_t _version = 1;
    uint64_t _uploadedVersion = 0;
};

}  // namespace engine
