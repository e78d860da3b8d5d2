// A dynamic body: the object's Collider (on the same object) moved by the scene's physics world
// under gravity, with mass, drag and collisions against every other collider, every fixed step.
// The world writes the body's pose back to the Transform after each step; a Transform moved from
// outside (a teleport) since then places the body there at rest. The collider keeps answering
// queries where the body is, so raycasts, overlaps and the character controller see it as before.
// A body that has rested a moment sleeps (no cost) until something touches or moves it.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct RigidbodyState;
class PhysicsWorld;

class Rigidbody final : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);  // configuration only
    ~Rigidbody() override;

    float mass = 1;             // kilograms, > 0
    float drag = 0;             // share of the linear speed lost per second, 0..1 (air, a parachute)
    float angularDrag = 0.05f;  // share of the spin lost per second, 0..1
    bool useGravity = true;

    Vector3 velocity() const;  // units per second (zero before the first step)
    void SetVelocity(Vector3 v);
    bool IsSleeping() const;   // at rest and no longer simulated
    bool IsSimulated() const;  // taking part in the world (has a collider with a shape)

    // Engine-internal.
    RigidbodyState* state() const { return _state.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<RigidbodyState> _state;
    PhysicsWorld* _world = nullptr;
};

}  // namespace engine
