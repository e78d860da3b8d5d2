// Engine-internal: the one deferred-deletion queue for GL objects of both GPU modules (gpu and
// render). Every name goes with the context generation it was made in (GlContext::Generation): a
// name of a context that is gone is dropped, never deleted, since the number may already name an
// object of a later context. A live name is deleted at once when its context is current, or queued
// (Defer, or no context current) and deleted by the next Collect (the renderer collects every frame).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gpu {

struct GpuGarbage {
    enum class Kind { Buffer, VertexArray, Texture, Program };
    struct Entry {
        Kind kind;
        uint32_t name;
        uint64_t generation;
    };
    std::vector<Entry> queued;

    static GpuGarbage& Instance();
    // Deletes now when the name's context is current, queues it when no context is current, drops
    // it when its context is gone.
    static void Delete(Kind kind, uint32_t name, uint64_t generation);
    static void DeleteTexture(uint32_t name, uint64_t generation) { Delete(Kind::Texture, name, generation); }
    static void DeleteBuffer(uint32_t name, uint64_t generation) { Delete(Kind::Buffer, name, generation); }
    static void DeleteProgram(uint32_t name, uint64_t generation) { Delete(Kind::Program, name, generation); }
    // Queues for the next Collect (destructors that may run between draws), unless the name is dead.
    static void Defer(Kind kind, uint32_t name, uint64_t generation);
    size_t Pending() const { return queued.size(); }
    // Deletes every queued name of the current context and drops the rest; nothing without a context.
    void Collect();
    // Empties the queue without deleting: its context is being destroyed and frees them itself.
    void Forget() { queued.clear(); }
};

}  // namespace engine::gpu
