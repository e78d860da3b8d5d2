/*
 * Keeps float pixels in a CPU array and copies them to an OpenGL texture on demand. The pixel
 * writers change only the array; Apply sets a stale flag, and PrepareForGpu allocates storage if
 * there is none, uploads when the flag is set and returns the handle. The flag starts out true, so
 * the first upload needs no Apply, while later writes stay off the GPU until it is called.
 */
#include "engine/gpu/Texture2D.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace engine::gpu {

namespace {
// Maps an index into 0..size-1; size must be above zero. C++ remainders keep the sign of the
// dividend, so with size 4 index -1 leaves -1 and is lifted to 3 under Repeat, while Clamp gives
// 0.
int WrapIndex(int i, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return i < 0 ? 0 : (i >= size ? size - 1 : i);
    int m = i % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool /*linear*/)
    : Texture(width, height, ChannelCount(format)),
      _format(format),
      _mipChain(mipChain),
      _pixels(size_t(std::max(width, 0)) * size_t(std::max(height, 0)) * size_t(ChannelCount(format)), 0.0f) {
    _mipCount = mipChain ? FullMipCount(width, height) : 1;
}

void Texture2D::SetPixel(int x, int y, Color c) {
    ENGINE_REQUIRE_INDEX(x, _width, "Texture2D::SetPixel");
    ENGINE_REQUIRE_INDEX(y, _height, "Texture2D::SetPixel");
    float* t = const_cast<float*>(Texel(x, y));
    t[0] = c.r;
    t[1] = c.g;
    if (_channels == 4) {
        t[2] = c.b;
        t[3] = c.a;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    if (_width <= 0 || _height <= 0) return Color(0, 0, 0, 0);
    const float* t = Texel(WrapIndex(x, _width, wrapMode), WrapIndex(y, _height, wrapMode));
    return _channels == 4 ? Color(t[0], t[1], t[2], t[3]) : Color(t[0], t[1], 0, 1);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at (i + 0.5) / size.
    const float fx = u * float(_width) - 0.5f, fy = v * float(_height) - 0.5f;
    // Floor, not truncation, keeps the weights from going negative left of the first centre. With
    // width 4 and u = 0, fx is -0.5, so x0 is -1 and tx 0.5: Repeat blends texels 3 and 0, Clamp
    // reads texel 0 twice.
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    const float tx = fx - x0f, ty = fy - y0f;
    const int x0 = int(x0f), y0 = int(y0f);
    const Color a = GetPixel(x0, y0), b = GetPixel(x0 + 1, y0);
    const Color c = GetPixel(x0, y0 + 1), d = GetPixel(x0 + 1, y0 + 1);
    return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
}

bool Texture2D::LoadRawTextureData(const void* data, size_t bytes) {
    if (bytes != _pixels.size() * sizeof(float)) {
        Log::Error("Texture2D: raw data of " + std::to_string(bytes) + " bytes for a " + std::to_string(_width) + "x" +
                   std::to_string(_height) + " texture of " + std::to_string(_pixels.size() * sizeof(float)) +
                   " bytes");
        return false;
    }
    std::memcpy(_pixels.data(), data, bytes);
    return true;
}

void Texture2D::Apply() { _gpuStale = true; }

uint32_t Texture2D::PrepareForGpu() {
    // New storage holds none of the old contents, so after a lost handle the pixels must go up
    // again even if nothing changed.
    if (ForgetDeadHandle()) _gpuStale = true;
    if (!_handle && !AllocateStorage(_mipCount)) return 0;
    if (_gpuStale) {
        glBindTexture(GL_TEXTURE_2D, _handle);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        if (StoredChannels() == _channels) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, _channels == 2 ? GL_RG : GL_RGBA, GL_FLOAT,
                            _pixels.data());
        } else {
            // ES: uploads must match the four-channel storage (blue 0, alpha 1, as GL fills them).
            std::vector<float> wide(size_t(_width) * size_t(_height) * 4);
            for (size_t i = 0, n = wide.size() / 4; i < n; ++i) {
                wide[i * 4] = _pixels[i * 2];
                wide[i * 4 + 1] = _pixels[i * 2 + 1];
                wide[i * 4 + 2] = 0.0f;
                wide[i * 4 + 3] = 1.0f;
            }
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, _width, _height, GL_RGBA, GL_FLOAT, wide.data());
        }
        // Only level 0 is uploaded, so the smaller levels must be rebuilt from it or they would
        // keep old pixels.
        if (_mipChain) glGenerateMipmap(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        _gpuStale = false;
    }
    return _handle;
}

}  // namespace engine::gpu
