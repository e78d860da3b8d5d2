// A 2D RGBA8 texture for materials and UI sprites: pixels kept on the CPU, uploaded by the renderer
// on first use and again after an edit. Shared by whoever holds it (std::shared_ptr).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D {
public:
    enum class Filter { Point, Bilinear };

    Texture2D(int width, int height, std::string textureName = "Texture");
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    std::string name;
    Filter filter = Filter::Bilinear;
    bool repeat = false;  // wrap: repeat, else clamp to edge

    int width() const { return _width; }
    int height() const { return _height; }
    // RGBA8, row 0 at the bottom (as GL and the screen count), width × height × 4 bytes.
    const std::vector<uint8_t>& pixels() const { return _pixels; }
    // Replaces the pixels; a buffer of the wrong size is refused with one log line.
    bool SetPixels(std::vector<uint8_t> rgba);
    void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);

    // Renderer side (GL context current): uploads if changed, returns the GL texture name.
    uint32_t PrepareForDraw() const;

private:
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    mutable uint64_t _uploadedVersion = 0;
    mutable uint32_t _texture = 0;
};

}  // namespace engine
