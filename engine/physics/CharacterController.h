// A capsule character controller: an upright capsule collider that moves only when told to, by
// `Move(delta)`, which sweeps it through the world and slides it along what it meets. It climbs
// ledges up to `stepOffset`, walks up slopes up to `slopeLimit` and keeps `skinWidth` away from
// surfaces. It takes part in queries and triggers like any collider; triggers never block it.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class CharacterController final : public Collider {
    ENGINE_COMPONENT(CharacterController)
public:
    // Configuration --------------------------------------------------------------------------------
    Vector3 center;                                     // local offset of the capsule's centre from the object's origin
    float radius = 0.5f;                                // units
    float height = 2;                                   // units, tip to tip (at least the diameter)
    float skinWidth = 0.05f;                            // units kept between the capsule and what it meets, > 0
    float stepOffset = 0.3f;                            // tallest ledge climbed without a jump, units
    float slopeLimit = 45;                              // steepest walkable slope, degrees from level
    LayerMask collisionMask = LayerMask::Everything();  // layers that block the capsule

    // Moving ---------------------------------------------------------------------------------------
    enum CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
    // Moves by `delta` world units, sliding along what blocks it; returns where it was touched.
    int Move(Vector3 delta);
    bool isGrounded() const { return (_flags & Below) != 0; }  // the last Move ended on ground
    int collisionFlags() const { return _flags; }
    Vector3 velocity() const { return _velocity; }  // of the last Move, units per second of frame time

    void DescribeShape(ShapeKey& key, Vector3 lossyScale) const override;
    void BuildShape(ColliderBody& body, Vector3 lossyScale) const override;
    Vector3 LocalCenter() const override { return center; }
    bool KeepsUpright() const override { return true; }

private:
    struct SweepResult;
    bool Sweep(Vector3 from, Vector3 motion, SweepResult& result) const;
    // Moves `centre` along `motion` up to the first contact (less the skin width) and leaves in
    // `motion` the part not travelled; false, with the whole motion travelled, when nothing is hit.
    bool Advance(Vector3& centre, Vector3& motion, SweepResult& hit) const;
    Vector3 SlideSideways(Vector3 position, Vector3 motion);
    Vector3 SlideDown(Vector3 position, float distance, bool& onSteep);
    Vector3 Rise(Vector3 position, float distance);
    Vector3 RecoverFromPenetration(Vector3 position);
    bool Walkable(Vector3 normal) const;

    int _flags = None;
    Vector3 _velocity;
};

}  // namespace engine
