#include "engine/render/GpuGarbage.h"

#include <epoxy/gl.h>

namespace engine::render_internal {

GpuGarbage& GpuGarbage::Instance() {
    // Never destroyed: meshes and textures held by statics reach it during static destruction.
    static auto* garbage = new GpuGarbage;
    return *garbage;
}

void GpuGarbage::Collect() {
    if (!buffers.empty()) glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
    if (!vertexArrays.empty()) glDeleteVertexArrays(GLsizei(vertexArrays.size()), vertexArrays.data());
    if (!textures.empty()) glDeleteTextures(GLsizei(textures.size()), textures.data());
    for (uint32_t p : programs) glDeleteProgram(p);
    buffers.clear();
    vertexArrays.clear();
    textures.clear();
    programs.clear();
}

}  // namespace engine::render_internal
