/*
 * Manages the GL object behind a texture: allocation, sampler parameters, read-back and release.
 * AllocateStorage records the context generation beside the name, and later calls compare it with
 * the current one to tell a usable name from a dead one. Allocation and the desktop read-back end
 * by binding 0, so an earlier binding of that target is lost.
 */
#include "engine/gpu/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"

namespace engine::gpu {

Texture::~Texture() { ReleaseHandle(); }

int Texture::StoredChannels() const { return _channels == 2 && GlContext::IsES() ? 4 : _channels; }

uint32_t Texture::GlTarget() const { return _layers > 0 ? GL_TEXTURE_2D_ARRAY : GL_TEXTURE_2D; }

uint32_t Texture::GlInternalFormat() const { return StoredChannels() == 2 ? GL_RG32F : GL_RGBA32F; }

// Counts the halvings of the longer side: 256 × 64 takes eight to reach 1, so 9 levels; 5 × 3
// gives 3.
int FullMipCount(int width, int height) {
    int levels = 1;
    for (int s = std::max(width, height); s > 1; s >>= 1) ++levels;
    return levels;
}

bool Texture::AllocateStorage(int mipCount) {
    if (!GlContext::IsCurrent() || _width <= 0 || _height <= 0) return false;
    // Immutable storage cannot be resized, so each allocation takes a new name. The checks above
    // come first, so a failed call keeps the old texture.
    ReleaseHandle();
    _mipCount = mipCount;
    GLuint name = 0;
    glGenTextures(1, &name);
    const GLenum target = GlTarget();
    glBindTexture(target, name);
    if (_layers > 0) glTexStorage3D(target, _mipCount, GlInternalFormat(), _width, _height, _layers);
    else glTexStorage2D(target, _mipCount, GlInternalFormat(), _width, _height);
    _handle = name;
    _handleGeneration = GlContext::Generation();
    ApplySamplerState();
    glBindTexture(target, 0);
    return true;
}

void Texture::ApplySamplerState() {
    const bool point = filterMode == FilterMode::Point;
    GLint minFilter = point ? GL_NEAREST : GL_LINEAR;
    // Mipmapped filters are chosen only with more than one level; Bilinear then reads the nearest
    // level, while Trilinear blends two.
    if (_mipCount > 1 && !point)
        minFilter = filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    else if (_mipCount > 1) minFilter = GL_NEAREST_MIPMAP_NEAREST;
    const GLenum target = GlTarget();
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
    // Anisotropy is core since GL 4.6 and an extension before; Mesa offers it everywhere.
    // Set even when off, so that lowering the level on a made texture takes effect.
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glTexParameterf(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, float(std::max(anisoLevel, 1)));
    _appliedFilter = filterMode;
    _appliedWrap = wrapMode;
    _appliedAniso = anisoLevel;
}

// The output must have room for the whole level: level 2 of a 256 × 256 four-channel texture is 64
// × 64 × 4 = 16384 floats. It is left untouched when PrepareForGpu returns 0.
void Texture::ReadStoredLevel(int mip, void* out) {
    const GLuint tex = PrepareForGpu();
    if (!tex) return;
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    const GLenum format = StoredChannels() == 2 ? GL_RG : GL_RGBA;
    if (!GlContext::IsES()) {
        glBindTexture(GL_TEXTURE_2D, tex);
        glGetTexImage(GL_TEXTURE_2D, mip, format, GL_FLOAT, out);
        glBindTexture(GL_TEXTURE_2D, 0);
        return;
    }
    GLint previous = 0;
    // The caller's read framebuffer is saved here and bound again before the temporary one is
    // deleted.
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, mip);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, std::max(1, _width >> mip), std::max(1, _height >> mip), GL_RGBA, GL_FLOAT, out);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
}

void Texture::ReleaseHandle() {
    GpuGarbage::DeleteTexture(_handle, _handleGeneration);
    // Zeroed so that a second release does nothing, as Delete ignores name 0.
    _handle = 0;
}

bool Texture::HandleIsLive() const { return _handle && GlContext::IsLive(_handleGeneration); }

bool Texture::ForgetDeadHandle() {
    // Compares generations rather than asking IsLive, so a name is kept while its context is
    // merely not current.
    if (!_handle || _handleGeneration == GlContext::Generation()) return false;
    _handle = 0;
    return true;
}

}  // namespace engine::gpu
