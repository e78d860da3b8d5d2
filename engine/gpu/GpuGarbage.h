// Engine-internal: the one deferred-deletion queue for GL objects of both GPU modules (gpu and
// render). An owner that lets go of a GL name while no context is current queues it here instead of
// dropping it; the queue is emptied by the next Collect with a context current (the renderer does so
// every frame, GlContext when it makes its headless context current).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::gpu {

struct GpuGarbage {
    std::vector<uint32_t> buffers;
    std::vector<uint32_t> vertexArrays;
    std::vector<uint32_t> textures;
    std::vector<uint32_t> programs;

    static GpuGarbage& Instance();
    // Deletes now when a context is current, else queues.
    static void DeleteTexture(uint32_t name);
    static void DeleteBuffer(uint32_t name);
    static void DeleteProgram(uint32_t name);
    size_t Pending() const { return buffers.size() + vertexArrays.size() + textures.size() + programs.size(); }
    // Deletes everything queued; does nothing without a current context.
    void Collect();
    // Empties the queue without deleting: its context is being destroyed and frees them itself.
    void Forget();
};

}  // namespace engine::gpu
