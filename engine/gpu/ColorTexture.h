// An RGBA8 colour texture for materials and the font atlas: pixels kept on the CPU, uploaded on the
// first GPU use and again after an edit. Shared by whoever holds it (std::shared_ptr). Rows follow
// the order every engine texture keeps (see Texture.h): row 0 first, sampled at v = 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/gpu/Texture.h"

namespace engine::gpu {

class ColorTexture final : public Texture {
public:
    // Starts opaque white; sampled bilinear and clamped to the edge unless changed.
    ColorTexture(int width, int height, std::string textureName = "Texture");

    std::string name;

    // RGBA8, width × height × 4 bytes, row 0 first.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Replaces the pixels; a buffer of the wrong size is refused with one log line.
    bool SetPixels(std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);  // outside: ignored

    uint32_t PrepareForGpu() override;
    uint32_t GlInternalFormat() const override;

private:
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    uint64_t _uploadedVersion = 0;
};

}  // namespace engine::gpu
