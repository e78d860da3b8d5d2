// The navigation of one scene (a SceneSystem: `scene.System<NavMeshWorld>()`), backed by Recast and
// Detour: a tiled navigation mesh baked from the scene's static colliders, a tile cache that carves
// obstacles into it, and the crowd that walks the agents.
//
// Baking reads the colliders' configuration and Transforms directly, so it can run while the scene
// is being built (before any collider is in the physics world). Every frame, after LateUpdate, the
// system carves and uncarves pending obstacles, steps the crowd and moves the agents' objects.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshPathStatus.h"
#include "engine/scene/Scene.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

struct NavMeshStats {
    int tilesX = 0, tilesZ = 0;  // the tile grid
    int tiles = 0;               // tiles with walkable ground (layers counted apart)
    int polygons = 0;
    int triangles = 0;       // input triangles baked
    int threads = 0;         // workers that baked
    double bakeSeconds = 0;  // wall time of the last bake
};

class NavMeshWorld final : public SceneSystem {
public:
    explicit NavMeshWorld(Scene& scene);
    ~NavMeshWorld() override;

    // Baking -----------------------------------------------------------------------------------------
    // Bakes from the enabled, non-trigger colliders of active objects on `settings.layers` (terrain,
    // box, sphere, capsule and mesh colliders; character controllers and objects that carry an agent
    // or an obstacle are left out). Replaces any previous mesh; enabled agents are placed again and
    // enabled obstacles carved. False with a logged error when nothing walkable was found.
    bool Bake(const NavMeshBuildSettings& settings);
    // Bake in two halves, so that a scene's load does other work while the tiles build: StartBake
    // gathers the colliders (on this thread, as Bake) and builds the tiles on a thread of its own;
    // FinishBake waits for them and makes the mesh usable as Bake does. Until then the world has no
    // mesh (HasMesh false; agents and obstacles wait for it). StartBake is false, with the logged
    // error, when nothing walkable was found; FinishBake when the bake failed, or none was started
    // and there is no mesh. Destroying the world waits for a bake still running.
    bool StartBake(const NavMeshBuildSettings& settings);
    bool FinishBake();
    bool Baking() const;
    bool HasMesh() const;
    const NavMeshStats& stats() const { return _stats; }
    const NavMeshBuildSettings& settings() const { return _settings; }

    // Frame loop ---------------------------------------------------------------------------------------
    void LateFrame(float dtSeconds) override;  // obstacles, crowd, then the agents' objects
    // Carves every pending obstacle now (e.g. after placing many at load). Returns tiles rebuilt.
    int FlushObstacles();

    // Queries ----------------------------------------------------------------------------------------
    // The mesh point nearest `position` within `maxDistance` units (horizontally; the height searched
    // is the agent's height either way). False when there is none.
    bool SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance) const;
    // Whether a path on the mesh leads from `from` all the way to `to` (both snapped to the mesh).
    bool PathExists(Vector3 from, Vector3 to) const;

    int AgentCount() const { return int(_agents.size()); }
    int PolygonCount() const;  // now, with the obstacles carved so far
    int PendingObstacleCount() const;

    // Engine-internal ----------------------------------------------------------------------------------
    struct Impl;
    Impl& impl() { return *_impl; }
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool PlaceAgent(NavMeshAgent& agent, Vector3 position);  // (re)enters the crowd at the mesh point
    bool RequestDestination(NavMeshAgent& agent, Vector3 target);
    void ResetDestination(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    NavMeshPathStatus StatusOf(const NavMeshAgent& agent) const;
    bool PendingOf(const NavMeshAgent& agent) const;
    Vector3 VelocityOf(const NavMeshAgent& agent) const;

    // The point on our terrain above or below a mesh point (the mesh's flat polygons cut corners).
    Vector3 GroundAt(Vector3 onMesh) const;
    uint32_t meshVersion() const { return _meshVersion; }  // changes whenever polygons change

private:
    int UpdateObstacles(int maxTileRebuilds);  // returns tiles rebuilt
    void StepCrowd(float dtSeconds);
    void WriteBackAgents(float dtSeconds);
    bool SnapTarget(Vector3 target, uint32_t& ref, Vector3& nearest);
    void PlanRequests(float dtSeconds);
    void Steer(NavMeshAgent& agent);  // toward its own destination: corridor end moved, else the queue
    void Chase(NavMeshAgent& agent, bool playerMoved);  // toward the shared target: from the tree

    struct SnapCache {
        uint32_t version = 0;
        Vector3 target{1e30f, 0, 0};
        uint32_t ref = 0;
        Vector3 nearest;
    };

    Scene& _scene;
    std::unique_ptr<Impl> _impl;
    NavMeshBuildSettings _settings;
    NavMeshStats _stats;
    std::vector<NavMeshAgent*> _agents;        // enabled agents, in the order they were enabled
    bool _crowdFull = false;                   // the last placement found no slot, and none freed since
    bool _crowdFullSaid = false;               // the full crowd was logged (once a scene)
    std::vector<NavMeshObstacle*> _obstacles;  // enabled obstacles
    std::vector<NavMeshObstacle*> _toCarve;    // enabled, waiting for the tile cache
    uint32_t _meshVersion = 1;
    SnapCache _snap;
    std::vector<NavMeshAgent*> _asked;  // agents that called SetDestination this frame
    // Distinct targets asked this frame, with how many agents asked for each.
    struct Asked {
        Vector3 target;
        int count = 0;
    };
    std::vector<Asked> _targets;
};

}  // namespace engine
