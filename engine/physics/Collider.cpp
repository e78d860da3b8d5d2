/*
 * Ties a collider component to its scene's physics world. Enabling makes the Bullet object if
 * there is none and hands the collider to the world; disabling or destroying takes it out again
 * through `_world`. The same code places scaled centres and decides which colliders a query or
 * sweep may meet.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Scene.h"

namespace engine {

Collider::Collider() = default;
// `_body` and `_world` stay null here, so a copy shares no Bullet object and joins a world only
// through its own OnEnable.
Collider::Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger) {}

Collider::~Collider() {
    // OnDisable has normally taken it out; a world gone first (scene teardown) is never touched.
    if (_world) _world->Remove(*this);
}

void Collider::OnEnable() {
    if (!_body) {
        _body = std::make_unique<ColliderBody>();
        _body->object.setUserPointer(this);
    }
    scene()->System<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    if (_world) _world->Remove(*this);
}

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    min = max = Vector3{};
    if (!_body || !_body->inBroadphase || !_body->shape) return;
    btVector3 lo, hi;
    _body->shape->getAabb(_body->object.getWorldTransform(), lo, hi);
    min = FromBt(lo);
    max = FromBt(hi);
}

Vector3 ScaledCenter(const Collider& c, Vector3 scale) { return Vector3::Scale(c.LocalCenter(), scale); }

// Null is refused first, so the later tests can dereference; `exclude` lets a controller's sweep
// ignore its own capsule.
bool QueryFilter::Accepts(const Collider* c) const {
    if (!c || c == exclude) return false;
    if (c->isTrigger && !hitTriggers) return false;
    return mask.Contains(c->gameObject()->layer);
}

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
