/*
 * Hands an agent's requests to the scene's NavMeshWorld through `_world`, which AddAgent sets and
 * RemoveAgent clears; while it is null, path and placement requests fail and the velocity is zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Scene.h"

namespace engine {

// The copy starts outside the crowd: `_world` and `_crowdIndex` keep their defaults until its own
// OnEnable.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Component(other),
      speed(other.speed),
      acceleration(other.acceleration),
      angularSpeed(other.angularSpeed),
      radius(other.radius),
      height(other.height),
      updateRotation(other.updateRotation) {}

void NavMeshAgent::OnEnable() { scene()->System<NavMeshWorld>().AddAgent(*this); }

void NavMeshAgent::OnDisable() {
    // RemoveAgent clears the crowd slot and `_world` but not the destination or status, hence the
    // two resets here.
    if (_world) _world->RemoveAgent(*this);
    _hasDestination = false;
    _status = NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!_world) {
        _destination = target;
        _status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return _world->RequestDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
    if (_world) _world->ResetDestination(*this);
    _hasDestination = false;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const { return _status; }

bool NavMeshAgent::pathPending() const { return _world && _world->PendingOf(*this); }

bool NavMeshAgent::Warp(Vector3 position) { return _world && _world->PlaceAgent(*this, position); }

Vector3 NavMeshAgent::velocity() const { return _world ? _world->VelocityOf(*this) : Vector3{}; }

}  // namespace engine
