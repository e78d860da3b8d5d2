#include "engine/gpu/ComputeBuffer.h"

#include <epoxy/gl.h>

#include <cstring>
#include <string>
#include <vector>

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
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, name);
    // Zeroed from the start (ES has no glClearBufferData; this path serves both).
    const std::vector<unsigned char> zeros(size_t(count) * size_t(stride), 0);
    glBufferData(GL_SHADER_STORAGE_BUFFER, GLsizeiptr(count) * stride, zeros.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
    _handle = name;
}

void ComputeBuffer::SetBytes(const void* data, size_t bytes) {
    if (!_handle) return;
    if (bytes > size_t(_count) * size_t(_stride)) {
        Log::Error("GPU: " + std::to_string(bytes) + " bytes for a structured buffer of " +
                   std::to_string(size_t(_count) * size_t(_stride)));
        return;
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    glBufferSubData(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), data);
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void ComputeBuffer::GetBytes(void* out, size_t bytes) const {
    if (!_handle || bytes > size_t(_count) * size_t(_stride)) return;
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, _handle);
    // Mapping works on both GL 4.3 and ES 3.1 (ES has no glGetBufferSubData).
    if (const void* p = glMapBufferRange(GL_SHADER_STORAGE_BUFFER, 0, GLsizeiptr(bytes), GL_MAP_READ_BIT)) {
        std::memcpy(out, p, bytes);
        glUnmapBuffer(GL_SHADER_STORAGE_BUFFER);
    }
    glBindBuffer(GL_SHADER_STORAGE_BUFFER, 0);
}

void ComputeBuffer::Release() {
    GpuGarbage::DeleteBuffer(_handle);
    _handle = 0;
}

}  // namespace engine::gpu
