// A 2D texture of 32-bit floats, four per texel (RGBA32F), for data a shader reads with texelFetch:
// baked vertex-animation frames, look-up tables. Point sampled, clamped. The values are kept on the
// CPU and uploaded by the renderer on first use and again after an edit. Shared by whoever holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class DataTexture {
public:
    DataTexture(int width, int height, std::string textureName = "DataTexture");
    ~DataTexture();
    DataTexture(const DataTexture&) = delete;
    DataTexture& operator=(const DataTexture&) = delete;

    std::string name;

    int width() const { return _width; }
    int height() const { return _height; }
    // Row 0 first, width × height × 4 floats.
    const std::vector<float>& values() const { return _values; }
    Vector4 Get(int x, int y) const;  // zero outside the texture
    void Set(int x, int y, Vector4 value);  // ignored outside the texture

    // Renderer side (GL context current): uploads if changed, returns the GL texture name.
    uint32_t PrepareForDraw() const;

private:
    int _width, _height;
    std::vector<float> _values;
    uint64_t _version = 1;
    mutable uint64_t _uploadedVersion = 0;
    mutable uint32_t _texture = 0;
};

}  // namespace engine
