/*
 * Picks a sub-mesh's material by clamping its index into the list, null when empty.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace engine {

Material* MeshRenderer::MaterialFor(int subMesh) const {
    if (materials.empty()) return nullptr;
    size_t i = std::min(size_t(std::max(subMesh, 0)), materials.size() - 1);
    return materials[i].get();
}

}  // namespace engine
