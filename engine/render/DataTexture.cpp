/*
 * Holds texels in a CPU array and sends the whole image to GL when it has changed since the last
 * upload. Set raises a version number that PrepareForGpu compares with the uploaded one, so many
 * edits between two uses cost one upload.
 */
#include "engine/render/DataTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine {

DataTexture::DataTexture(int width, int height, std::string textureName)
    : Texture(std::max(width, 1), std::max(height, 1), 4),
      name(std::move(textureName)),
      _values(size_t(_width) * size_t(_height) * 4, 0.0f) {
    filterMode = gpu::FilterMode::Point;
    wrapMode = gpu::TextureWrapMode::Clamp;
}

Vector4 DataTexture::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const float* p = _values.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void DataTexture::Set(int x, int y, Vector4 v) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return;
    float* p = _values.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    p[0] = v.x, p[1] = v.y, p[2] = v.z, p[3] = v.w;
    ++_version;
}

uint32_t DataTexture::PrepareForGpu() {
    // New storage holds none of the values; 0 differs from _version, which starts at 1, so the
    // upload below runs again.
    if (ForgetDeadHandle()) _uploadedVersion = 0;
    if (!_handle && !AllocateStorage(1)) return 0;
    if (_uploadedVersion == _version) return _handle;
    _uploadedVersion = _version;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_FLOAT, _values.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return _handle;
}

}  // namespace engine
