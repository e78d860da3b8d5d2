// A sphere collider around `center`; a non-uniform object scale uses its largest component.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Vector3 center;       // local offset from the object's origin
    float radius = 0.5f;  // local units

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
};

}  // namespace engine
