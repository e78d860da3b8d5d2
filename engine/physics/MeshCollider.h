// A static triangle-mesh collider. The triangles are shared (not copied) between clones. Both sides
// of every triangle collide.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> vertices;  // local units
    std::vector<uint32_t> indices;  // three per triangle
};

class MeshCollider final : public Collider {
    ENGINE_COMPONENT(MeshCollider)
public:
    std::shared_ptr<const CollisionMesh> mesh;  // null or empty: no shape, a logged error

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
};

}  // namespace engine
