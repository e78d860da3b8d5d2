// A walker on the scene's navigation mesh. While enabled on an active object it is one agent of the
// scene's crowd (NavMeshWorld): placed on the mesh at its object's position when it becomes enabled,
// steered along its path with the other agents avoiding each other, and every frame it moves its
// object to where it walked (and turns it toward its motion when `updateRotation`).
//
// `SetDestination` may be called every frame with a moving target: the crowd keeps the corridor it
// has and moves its end, re-planning only when the target leaves the area the path covers.
#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPathStatus.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshWorld;

class NavMeshAgent final : public Component {
    ENGINE_COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    NavMeshAgent(const NavMeshAgent& other);  // configuration only

    // Configuration (read every frame) -------------------------------------------------------------
    float speed = 3.5f;          // top speed, units per second
    float acceleration = 8;      // units per second squared
    float angularSpeed = 360;    // turning toward the motion, degrees per second
    float radius = 0.5f;         // units, for avoiding other agents
    float height = 2;            // units
    bool updateRotation = true;  // turn the object toward its motion

    // Path -----------------------------------------------------------------------------------------
    // Asks for a path to the mesh point nearest `target`. False (and status invalid) when the agent
    // is not on the mesh or no mesh is near the target.
    bool SetDestination(Vector3 target);
    void ResetPath();  // stops and forgets the destination
    Vector3 destination() const { return _destination; }
    bool hasDestination() const { return _hasDestination; }
    NavMeshPathStatus pathStatus() const;
    bool pathPending() const;  // a path is being searched; `pathStatus` still tells of the old one

    // Placement ------------------------------------------------------------------------------------
    bool isOnNavMesh() const { return _crowdIndex >= 0; }
    // Puts the agent at the mesh point nearest `position` and forgets its path; false off the mesh.
    bool Warp(Vector3 position);
    Vector3 velocity() const;  // units per second, as it moved in the last frame

    // Engine-internal --------------------------------------------------------------------------------
    int crowdIndex() const { return _crowdIndex; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshWorld;
    NavMeshWorld* _world = nullptr;  // while enabled
    int _crowdIndex = -1;            // slot in the crowd, -1 while not on the mesh
    bool _waitingForSlot = false;    // placed while the crowd was full: it joins when a slot frees
    Vector3 _destination;            // as asked
    bool _hasDestination = false;
    uint32_t _targetPoly = 0;     // mesh polygon of the destination, 0 when none was found
    bool _targetOffMesh = false;  // the mesh point nearest the destination is beyond reach of it
    NavMeshPathStatus _status = NavMeshPathStatus::PathInvalid;
    Vector3 _targetOnMesh;            // the mesh point nearest the destination
    bool _asked = false;              // SetDestination was called this frame
    Vector3 _requested{1e30f, 0, 0};  // the mesh point last asked of the crowd's path queue
    uint32_t _requestedVersion = 0;   // the mesh's version then
    float _sinceRequest = 0;          // seconds since then
    uint32_t _filledFrom = 0;         // the chase tree whose walk filled the corridor (0: none)
    bool _cut = false;                // that corridor stopped short of the tree's root
    float _sinceFill = 0;             // seconds since it was filled
};

}  // namespace engine
