// A capsule collider: a cylinder with hemispherical ends along one local axis, `height` from tip to
// tip (never less than the diameter).
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    Vector3 center;       // local offset from the object's origin
    float radius = 0.5f;  // local units
    float height = 2;     // local units, tip to tip
    int direction = 1;    // axis of the capsule: 0 X, 1 Y, 2 Z

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
};

}  // namespace engine
