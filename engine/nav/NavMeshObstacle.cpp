/*
 * Registers a box with the scene's NavMeshWorld, which queues it and asks WorldBox for its
 * placement only when it carves.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Component(other), center(other.center), size(other.size) {}

void NavMeshObstacle::OnEnable() { scene()->System<NavMeshWorld>().AddObstacle(*this); }

void NavMeshObstacle::OnDisable() {
    if (_world) _world->RemoveObstacle(*this);
}

void NavMeshObstacle::Refresh() {
    if (!_world) return;
    // RemoveObstacle clears `_world`, so the pointer is kept here for adding the box back.
    NavMeshWorld* world = _world;
    world->RemoveObstacle(*this);
    world->AddObstacle(*this);
}

void NavMeshObstacle::WorldBox(Vector3& worldCenter, Vector3& halfExtents, float& yawDegrees) const {
    const Transform& t = *transform();
    worldCenter = t.TransformPoint(center);
    Vector3 s = t.LossyScale();
    halfExtents = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f, std::fabs(size.z * s.z) * 0.5f};
    Vector3 f = t.Forward();
    // Heading 0 faces +z: a forward of (1, 0, 0) gives atan2(1, 0), 90 degrees.
    yawDegrees = std::atan2(f.x, f.z) * Mathf::RAD2DEG;
}

}  // namespace engine
