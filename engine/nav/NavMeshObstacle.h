// A box that carves the navigation mesh while enabled on an active object: the mesh under the box,
// grown by the agents' radius, is cut away in the tiles it covers, so paths go round it (or, when it
// closes a way, end short of the destination as partial paths). The box stands upright: it turns
// with its object's heading (yaw) only. Carving takes effect within a frame or a few; moving the
// object does not move the carved box until `Refresh()` or the next enabling.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshWorld;

class NavMeshObstacle final : public Component {
    ENGINE_COMPONENT(NavMeshObstacle)
public:
    NavMeshObstacle() = default;
    NavMeshObstacle(const NavMeshObstacle& other);  // configuration only

    Vector3 center;                 // local offset from the object's origin
    Vector3 size = Vector3::One();  // full edge lengths, local units (scaled by the object)

    void Refresh();  // carves again where the object now is

    // World placement of the box as it is carved now: centre, half extents, yaw in degrees.
    void WorldBox(Vector3& worldCenter, Vector3& halfExtents, float& yawDegrees) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    NavMeshWorld* _world = nullptr;  // while enabled
    uint32_t _ref = 0;               // the tile cache's obstacle, 0 while not carved
    bool _queued = false;            // waiting to be carved
};

}  // namespace engine
