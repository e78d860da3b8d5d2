/*
 * Keeps an image in CPU memory and mirrors it to a GL texture on demand. Edits only raise a
 * version number; PrepareForDraw compares it with the last uploaded one and sends the whole image
 * when they differ, so many edits between two draws cost one upload.
 */
#include "engine/render/Texture2D.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/render/GpuGarbage.h"

namespace engine {

// Sizes below 1 become 1, and the image starts opaque white: 0x5 gives 1x5 and 20 bytes of 255.
Texture2D::Texture2D(int width, int height, std::string textureName)
    : name(std::move(textureName)), _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(size_t(_width) * size_t(_height) * 4, 255) {}

Texture2D::~Texture2D() {
    if (_texture) render_internal::GpuGarbage::Instance().textures.push_back(_texture);
}

bool Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    // A refused buffer leaves pixels and version alone, so it causes no upload.
    if (rgba.size() != _pixels.size()) {
        Log::Error("Texture '" + name + "': " + std::to_string(rgba.size()) + " bytes given for a " +
                   std::to_string(_width) + "x" + std::to_string(_height) + " RGBA image");
        return false;
    }
    _pixels = std::move(rgba);
    ++_version;
    return true;
}

void Texture2D::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // With width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = _pixels.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    ++_version;
}

uint32_t Texture2D::PrepareForDraw() const {
    // The versions start at 1 and 0, so the first call uploads. This early return binds nothing,
    // while an upload leaves the texture bound.
    if (_uploadedVersion == _version) return _texture;
    _uploadedVersion = _version;
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    GLint f = filter == Filter::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so this must be set
    // for the texture to be complete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return _texture;
}

}  // namespace engine
