/*
 * Keeps an RGBA8 image on the CPU and copies it to GL lazily. Each accepted edit raises a version
 * number, and PrepareForGpu uploads the whole image only when that number differs from the last
 * uploaded one, so many SetPixel calls between two uses cost one upload.
 */
#include "engine/gpu/ColorTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace engine::gpu {

ColorTexture::ColorTexture(int width, int height, std::string textureName)
    : Texture(std::max(width, 1), std::max(height, 1), 4),
      name(std::move(textureName)),
      _pixels(size_t(_width) * size_t(_height) * 4, 255) {
    wrapMode = TextureWrapMode::Clamp;
}

bool ColorTexture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != _pixels.size()) {
        Log::Error("Texture '" + name + "': " + std::to_string(rgba.size()) + " bytes given for a " +
                   std::to_string(_width) + "x" + std::to_string(_height) + " RGBA image");
        return false;
    }
    _pixels = std::move(rgba);
    ++_version;
    return true;
}

void ColorTexture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    uint8_t* p = _pixels.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    ++_version;
}

uint32_t ColorTexture::GlInternalFormat() const { return GL_RGBA8; }

uint32_t ColorTexture::PrepareForGpu() {
    // Versions start at 1, so resetting to 0 forces an upload into the storage made for the new
    // context.
    if (ForgetDeadHandle()) _uploadedVersion = 0;
    if (!_handle && !AllocateStorage(1)) return 0;
    if (_uploadedVersion == _version) return _handle;
    _uploadedVersion = _version;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, _pixels.data());
    ApplySamplerState();
    glBindTexture(GL_TEXTURE_2D, 0);
    return _handle;
}

}  // namespace engine::gpu
