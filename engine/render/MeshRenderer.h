// Draws a mesh at its object's placement: sub-mesh i with materials[i] (the last material serves
// the sub-meshes beyond the list; no material at all draws with a plain white Lit one). Drawn while
// enabled on an active object.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer final : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> material) : mesh(std::move(m)) {
        if (material) materials.push_back(std::move(material));
    }

    std::shared_ptr<Mesh> mesh;                        // shared with clones
    std::vector<std::shared_ptr<Material>> materials;  // shared with clones
    // World units from the camera beyond which the mesh is left out (measured to its bounding
    // sphere); 0: drawn at any distance.
    float drawDistance = 0;
    // World units a displacing vertex stage may move a vertex beyond the mesh's bounds (waves on a
    // flat grid, say): culling grows the bounds by this much, so nothing it moves into view is left out.
    float boundsMargin = 0;
    // The first material (null when none).
    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials[0].get(); }
    // The material sub-mesh `subMesh` draws with (null when none).
    Material* MaterialFor(int subMesh) const;
};

}  // namespace engine
