#include "engine/render/DataTexture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/GpuGarbage.h"

namespace engine {

DataTexture::DataTexture(int width, int height, std::string textureName)
    : name(std::move(textureName)), _width(std::max(width, 1)), _height(std::max(height, 1)),
      _values(size_t(_width) * size_t(_height) * 4, 0.0f) {}

DataTexture::~DataTexture() {
    if (_texture) render_internal::GpuGarbage::Instance().textures.push_back(_texture);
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

uint32_t DataTexture::PrepareForDraw() const {
    if (_uploadedVersion == _version) return _texture;
    _uploadedVersion = _version;
    if (!_texture) glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, _width, _height, 0, GL_RGBA, GL_FLOAT, _values.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return _texture;
}

}  // namespace engine
