// A box collider: `size` units along the object's local axes around `center`, scaled by the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 center;                 // local offset from the object's origin
    Vector3 size = Vector3::One();  // full edge lengths, local units

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
};

}  // namespace engine
