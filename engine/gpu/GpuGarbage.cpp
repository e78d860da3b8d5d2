/*
 * Deletes GL objects only while their own context is current, going by the generation number
 * stored beside each name. Delete and Defer drop names of another generation on entry; what they
 * queue is checked again in Collect, because the context can be replaced while an entry waits.
 * Collect then empties the queue.
 */
#include "engine/gpu/GpuGarbage.h"

#include <epoxy/gl.h>

#include "engine/gpu/GlContext.h"

namespace engine::gpu {

namespace {
void DeleteNow(GpuGarbage::Kind kind, GLuint name) {
    switch (kind) {
        case GpuGarbage::Kind::Buffer: glDeleteBuffers(1, &name); break;
        case GpuGarbage::Kind::VertexArray: glDeleteVertexArrays(1, &name); break;
        case GpuGarbage::Kind::Texture: glDeleteTextures(1, &name); break;
        case GpuGarbage::Kind::Program: glDeleteProgram(name); break;
    }
}
}  // namespace

GpuGarbage& GpuGarbage::Instance() {
    // Never destroyed: meshes and textures held by statics reach it during static destruction.
    static auto* garbage = new GpuGarbage;
    return *garbage;
}

void GpuGarbage::Delete(Kind kind, uint32_t name, uint64_t generation) {
    if (!name || generation != GlContext::Generation()) return;
    // With no context current no GL call may be made, so the name waits for Collect.
    if (GlContext::IsCurrent()) DeleteNow(kind, name);
    else Instance().queued.push_back(Entry{kind, name, generation});
}

void GpuGarbage::Defer(Kind kind, uint32_t name, uint64_t generation) {
    if (!name || generation != GlContext::Generation()) return;
    Instance().queued.push_back(Entry{kind, name, generation});
}

void GpuGarbage::Collect() {
    if (!GlContext::IsCurrent()) return;
    for (const Entry& e : queued)
        if (GlContext::IsLive(e.generation)) DeleteNow(e.kind, e.name);
    Forget();
}

}  // namespace engine::gpu
