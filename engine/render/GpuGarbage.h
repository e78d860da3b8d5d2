// Engine-internal: GL names whose owners (meshes, textures) went away, possibly while no GL context
// was current. The renderer deletes them at its next frame, with its context current.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::render_internal {

struct GpuGarbage {
    std::vector<uint32_t> buffers;
    std::vector<uint32_t> vertexArrays;
    std::vector<uint32_t> textures;
    std::vector<uint32_t> programs;

    static GpuGarbage& Instance();
    // Deletes everything queued; call only with the GL context current.
    void Collect();
};

}  // namespace engine::render_internal
