/*
 * Connects the component to its scene's PhysicsWorld, which builds and steps the Bullet body.
 * Until a step has built one there is no body, so a new velocity waits in the state for the world
 * to apply.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Scene.h"

namespace engine {

Rigidbody::Rigidbody() : _state(std::make_unique<RigidbodyState>()) {}

// A copy starts with an empty state and no world, so two components never share a Bullet body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      useGravity(other.useGravity),
      _state(std::make_unique<RigidbodyState>()) {}

Rigidbody::~Rigidbody() {
    if (_world) _world->Remove(*this);
}

void Rigidbody::OnEnable() { scene()->System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (_world) _world->Remove(*this);
}

Vector3 Rigidbody::velocity() const {
    if (_state->hasPendingVelocity) return _state->pendingVelocity;
    return _state->body ? FromBt(_state->body->getLinearVelocity()) : Vector3{};
}

void Rigidbody::SetVelocity(Vector3 v) {
    _state->pendingVelocity = v;
    _state->hasPendingVelocity = true;
}

bool Rigidbody::IsSleeping() const { return _state->body && _state->body->getActivationState() == ISLAND_SLEEPING; }

bool Rigidbody::IsSimulated() const { return _state->body != nullptr; }

}  // namespace engine
