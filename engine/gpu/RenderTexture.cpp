#include "engine/gpu/RenderTexture.h"

#include <epoxy/gl.h>

#include "engine/log/Log.h"

namespace engine::gpu {

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : Texture(width, height, ChannelCount(format)), _format(format), _depthBits(depthBits), _readWrite(readWrite) {}

bool RenderTexture::Create() {
    if (AllocateStorage(useMipMap ? FullMipCount(_width, _height) : 1)) return true;
    Log::Error("GPU: render texture " + std::to_string(_width) + "x" + std::to_string(_height) +
               " not created (no GL context)");
    return false;
}

void RenderTexture::GenerateMips() {
    if (!_handle || _mipCount <= 1) return;
    glBindTexture(GL_TEXTURE_2D, _handle);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

uint32_t RenderTexture::PrepareForGpu() {
    if (!_handle) Create();
    return _handle;
}

}  // namespace engine::gpu
