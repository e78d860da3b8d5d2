#include "engine/gpu/GpuGarbage.h"

#include <epoxy/gl.h>

#include "engine/gpu/GlContext.h"

namespace engine::gpu {

GpuGarbage& GpuGarbage::Instance() {
    // Never destroyed: meshes and textures held by statics reach it during static destruction.
    static auto* garbage = new GpuGarbage;
    return *garbage;
}

void GpuGarbage::DeleteTexture(uint32_t name) {
    if (!name) return;
    if (GlContext::IsCurrent()) glDeleteTextures(1, &name);
    else Instance().textures.push_back(name);
}

void GpuGarbage::DeleteBuffer(uint32_t name) {
    if (!name) return;
    if (GlContext::IsCurrent()) glDeleteBuffers(1, &name);
    else Instance().buffers.push_back(name);
}

void GpuGarbage::DeleteProgram(uint32_t name) {
    if (!name) return;
    if (GlContext::IsCurrent()) glDeleteProgram(name);
    else Instance().programs.push_back(name);
}

void GpuGarbage::Collect() {
    if (!GlContext::IsCurrent()) return;
    if (!buffers.empty()) glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    if (!vertexArrays.empty()) glDeleteVertexArrays(GLsizei(vertexArrays.size()), vertexArrays.data());
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    for (uint32_t p : programs) glDeleteProgram(p);
    Forget();
}

void GpuGarbage::Forget() {
    buffers.clear();
    vertexArrays.clear();
    textures.clear();
    programs.clear();
}

}  // namespace engine::gpu
