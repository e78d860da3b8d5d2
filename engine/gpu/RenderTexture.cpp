/*
 * Allocates, fills and mips float textures that have no copy on the CPU. The public configuration
 * fields take effect in Create, so changing one later does nothing until Create runs again, which
 * replaces the storage and loses its contents. PrepareForGpu calls Create when there is no GL name
 * yet.
 */
#include "engine/gpu/RenderTexture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"

namespace engine::gpu {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : Texture(width, height, ChannelCount(format)), _format(format), _depthBits(depthBits), _readWrite(readWrite) {}

bool RenderTexture::Create() {
    // Must come before AllocateStorage, which picks the array or plain 2D target from it.
    _layers = volumeDepth;
    if (AllocateStorage(useMipMap ? FullMipCount(_width, _height) : 1)) return true;
    Log::Error("GPU: render texture " + std::to_string(_width) + "x" + std::to_string(_height) +
               " not created (no GL context)");
    return false;
}

void RenderTexture::GenerateMips() {
    if (!HandleIsLive() || _mipCount <= 1 || _layers > 0) return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

bool RenderTexture::Fill(Color value) {
    if (!PrepareForGpu()) return false;
    const float texel[4] = {value.r, value.g, value.b, value.a};
    // Sized for level 0 and reused for the smaller levels and the layers, as the texels are all
    // alike; with two channels the values run r, g, r, g.
    std::vector<float> pixels(size_t(_width) * size_t(_height) * size_t(_channels));
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = texel[i % size_t(_channels)];
    const GLenum target = GlTarget(), format = _channels == 2 ? GL_RG : GL_RGBA;
    glBindTexture(target, _handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (int level = 0; level < _mipCount; ++level) {
        const int w = std::max(1, _width >> level), h = std::max(1, _height >> level);
        if (_layers == 0) glTexSubImage2D(target, level, 0, 0, w, h, format, GL_FLOAT, pixels.data());
        for (int layer = 0; layer < _layers; ++layer)
            glTexSubImage3D(target, level, 0, 0, layer, w, h, 1, format, GL_FLOAT, pixels.data());
    }
    glBindTexture(target, 0);
    return true;
}

uint32_t RenderTexture::PrepareForGpu() {
    // A dead name is still non-zero, so without this step Create would be skipped.
    ForgetDeadHandle();  // comes back empty; its owner refills it (ContextReset)
    if (!_handle) Create();
    return _handle;
}

}  // namespace engine::gpu
