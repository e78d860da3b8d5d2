/*
 * Mirrors a shader storage buffer in CPU memory. The constructor and SetBytes fill the copy and
 * the GL buffer together, and PrepareForGpu compares context generations to decide whether the
 * buffer must be rebuilt from the copy. Kernel writes reach only the GL buffer, so GetBytes maps
 * that and leaves the copy alone.
 */
#include "engine/gpu/ComputeBuffer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/log/Log.h"

namespace engine::gpu {

ComputeBuffer::ComputeBuffer(int count, int stride) : _count(count), _stride(stride) {
    if (!GlContext::IsCurrent() || count <= 0 || stride <= 0) {
        Log::Error("GPU: structured buffer of " + std::to_string(count) + " x " + std::to_string(stride) +
                   " bytes not created");
        return;
    }
    _contents.assign(size_t(count) * size_t(stride), 0);  // zeroed from the start
    Upload();
}

// Overwrites _handle without deleting the old one, so callers must hold no live buffer at this
// point.
bool ComputeBuffer::Upload() {
    if (!GlContext::IsCurrent()) return false;
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
    // The whole store from the CPU copy (ES has no glClearBufferData; this path serves both).
    glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(_contents.size()), _contents.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    _handle = name;
    _generation = GlContext::Generation();
    return true;
}

uint32_t ComputeBuffer::PrepareForGpu() {
    if (_handle && _generation != GlContext::Generation()) {
        _handle = 0;  // died with its context
        Upload();
    }
    return _handle;
}

void ComputeBuffer::SetBytes(const void* data, size_t bytes) {
    if (!_handle) return;
    if (bytes > _contents.size()) {
        Log::Error("GPU: " + std::to_string(bytes) + " bytes for a structured buffer of " +
                   std::to_string(_contents.size()));
        return;
    }
    // A shorter write leaves the tail as it was: with 4 elements of 16 bytes, setting 2 changes
    // bytes 0 to 31 of 64.
    std::memcpy(_contents.data(), data, bytes);
    if (!PrepareForGpu()) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), data);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void ComputeBuffer::GetBytes(void* out, size_t bytes) const {
    // On these early exits, and when mapping fails, `out` is left untouched.
    if (!_handle || !GlContext::IsLive(_generation) || bytes > _contents.size()) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    // Mapping works on both GL 4.3 and ES 3.1 (ES has no glGetBufferSubData).
    if (const void* p = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT)) {
        std::memcpy(out, p, bytes);
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void ComputeBuffer::Release() {
    // The handle goes out with its generation before it is cleared; a second Release passes 0.
    GpuGarbage::DeleteBuffer(_handle, _generation);
    _handle = 0;
    _contents.clear();
    _contents.shrink_to_fit();
}

}  // namespace engine::gpu
