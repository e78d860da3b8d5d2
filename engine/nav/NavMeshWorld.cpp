#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <utility>

#include "engine/cpu/Cores.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr int QUERY_NODES = 8192;            // main-thread searches cross the whole island
constexpr float GROUND_SNAP = 1.5f;          // units: further from the polygon's height, it is not our terrain
constexpr float REPLAN_SECONDS = 1.0f;       // a moved target the corridor cannot follow asks again after this
constexpr float SAME_TARGET_SQR = 0.01f;     // squared units: a target this close is the one already asked
constexpr size_t MAX_DISTINCT_TARGETS = 16;  // per frame; more are planned alone
constexpr int CHASE_MIN_AGENTS = 4;          // agents sharing a target before it gets a search tree
constexpr float TREE_SECONDS = 2;            // the tree is rebuilt this often while its target moves
constexpr float TREE_DRIFT = 8;              // units: or at once when its target is this far from the root
constexpr float REFILL_CUT_SECONDS = 1;      // a corridor cut short is refilled as its agent advances
constexpr float CHASE_NEAR = 40;             // units: nearer agents follow every move of the target

unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v) p <<= 1;
    return p;
}

int Log2(unsigned v) {
    int r = 0;
    while ((1u << r) < v) ++r;
    return r;
}

float HorizontalSqr(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, NavMeshAgent* self) {
    dtCrowdAgentParams p{};
    p.radius = a.radius;
    p.height = a.height;
    p.maxAcceleration = a.acceleration;
    p.maxSpeed = a.speed;
    p.collisionQueryRange = a.radius * 8;
    p.pathOptimizationRange = a.radius * 30;
    p.separationWeight = 2;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = self;
    return p;
}

}  // namespace

void NavMeshWorld::Impl::Free() {
    if (baking.joinable()) baking.join();
    dtFreeTileCache(pendingCache);
    dtFreeNavMesh(pendingMesh);
    pendingCache = nullptr;
    pendingMesh = nullptr;
    worker.Drop();  // it reads the mesh
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
    crowd = nullptr;
    query = nullptr;
    cache = nullptr;
    mesh = nullptr;
    grounds.clear();
    toRemove.clear();
    tree.Clear();
    outer.Clear();
    outerTried = false;
}

bool NavMeshWorld::Impl::FindPoly(Vector3 position, float horizontal, dtPolyRef& ref, Vector3& nearest) const {
    ref = 0;
    if (!query) return false;
    const float p[3] = {position.x, position.y, position.z};
    const float ext[3] = {horizontal, verticalReach, horizontal};
    float out[3];
    if (dtStatusFailed(query->findNearestPoly(p, ext, &filter, &ref, out)) || !ref) return false;
    nearest = FromDt(out);
    return true;
}

NavMeshWorld::NavMeshWorld(Scene& scene) : _scene(scene), _impl(std::make_unique<Impl>()) {}

NavMeshWorld::~NavMeshWorld() {
    for (NavMeshAgent* a : _agents) {
        a->_world = nullptr;
        a->_crowdIndex = -1;
    }
    for (NavMeshObstacle* o : _obstacles) {
        o->_world = nullptr;
        o->_ref = 0;
        o->_queued = false;
    }
}

bool NavMeshWorld::HasMesh() const { return _impl->mesh != nullptr; }

int NavMeshWorld::PolygonCount() const {
    const dtNavMesh* mesh = _impl->mesh;
    int n = 0;
    for (int i = 0; mesh && i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) n += tile->header->polyCount;
    }
    return n;
}

int NavMeshWorld::PendingObstacleCount() const { return int(_toCarve.size()); }

// Baking ------------------------------------------------------------------------------------------------

bool NavMeshWorld::Bake(const NavMeshBuildSettings& settings) { return StartBake(settings) && FinishBake(); }

bool NavMeshWorld::Baking() const { return _impl->baking.joinable(); }

bool NavMeshWorld::StartBake(const NavMeshBuildSettings& settings) {
    auto start = std::chrono::steady_clock::now();
    for (NavMeshAgent* a : _agents) a->_crowdIndex = -1;
    for (NavMeshObstacle* o : _obstacles) {
        o->_ref = 0;
        o->_queued = false;
    }
    _toCarve.clear();
    _impl->Free();
    _settings = settings;
    _stats = {};
    ++_meshVersion;

    nav::InputGeometry geometry;
    nav::GatherGeometry(_scene, settings, geometry, _impl->grounds);
    bool walkable = std::any_of(geometry.areas.begin(), geometry.areas.end(), [](unsigned char a) { return a != 0; });
    if (!walkable) {
        Log::Error("Navigation: scene '" + _scene.name() + "' has no walkable collider to bake");
        _impl->grounds.clear();
        return false;
    }
    float tileWorld = float(settings.tileSize) * settings.cellSize;
    float origin[3] = {geometry.min.x, geometry.min.y, geometry.min.z};
    _stats.tilesX = std::max(1, int(std::ceil((geometry.max.x - geometry.min.x) / tileWorld)));
    _stats.tilesZ = std::max(1, int(std::ceil((geometry.max.z - geometry.min.z) / tileWorld)));
    _stats.triangles = geometry.TriangleCount();

    // Polygon references are 32 bits: tile and polygon indices share 22 of them, the salt the rest.
    int layerSlots = _stats.tilesX * _stats.tilesZ * 4;
    int tileBits = std::min(Log2(NextPow2(unsigned(layerSlots))), 14);
    int polyBits = 22 - tileBits;

    dtNavMeshParams meshParams{};
    std::copy(origin, origin + 3, meshParams.orig);
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;

    dtTileCacheParams cacheParams{};
    std::copy(origin, origin + 3, cacheParams.orig);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentMaxClimb;
    cacheParams.maxSimplificationError = 1.3f;
    cacheParams.maxTiles = layerSlots;
    cacheParams.maxObstacles = settings.maxObstacles;

    Impl& m = *_impl;
    m.bakeStart = start;
    m.pendingMesh = dtAllocNavMesh();
    m.pendingCache = dtAllocTileCache();
    const bool ready = m.pendingMesh && m.pendingCache && dtStatusSucceed(m.pendingMesh->init(&meshParams)) &&
                       dtStatusSucceed(m.pendingCache->init(&cacheParams, &m.alloc, &m.compressor, &m.process));
    int threads = settings.threads > 0 ? settings.threads : cpu::WorkerCount();
    _stats.threads = threads;
    m.pendingStats = _stats;
    m.pendingOk = false;
    // The tiles build from the gathered triangles alone, on their own thread (and its workers): the
    // scene, the allocator and everything the main thread reads stay untouched until FinishBake.
    std::array<float, 3> from{origin[0], origin[1], origin[2]};
    m.baking = std::thread([&m, ready, settings, from, threads, geometry = std::move(geometry)]() mutable {
        m.pendingOk = ready && nav::BuildTiles(geometry, settings, m.pendingStats.tilesX, m.pendingStats.tilesZ,
                                               from.data(), *m.pendingCache, *m.pendingMesh, threads, m.pendingStats);
    });
    return true;
}

bool NavMeshWorld::FinishBake() {
    Impl& m = *_impl;
    if (!m.baking.joinable()) return HasMesh();
    m.baking.join();
    m.mesh = std::exchange(m.pendingMesh, nullptr);
    m.cache = std::exchange(m.pendingCache, nullptr);
    _stats = m.pendingStats;
    const NavMeshBuildSettings& settings = _settings;
    const int threads = _stats.threads;
    m.query = dtAllocNavMeshQuery();
    m.crowd = dtAllocCrowd();
    bool ok = m.pendingOk && m.query && m.crowd;
    ok = ok && dtStatusSucceed(m.query->init(m.mesh, QUERY_NODES)) &&
         m.crowd->init(settings.maxAgents, std::max(settings.agentRadius, 1.0f), m.mesh);
    if (!ok || _stats.polygons == 0) {
        Log::Error("Navigation: baking scene '" + _scene.name() + "' failed (" + std::to_string(_stats.tiles) +
                   " tiles, " + std::to_string(_stats.polygons) + " polygons)");
        m.Free();
        return false;
    }
    m.tree.Init(*m.mesh, _stats.polygons * 2 + 4096);  // room for the polygons carving adds
    m.outer.Init(*m.mesh, _stats.polygons * 2 + 4096);
    m.worker.Init(*m.mesh, _stats.polygons * 2 + 4096);
    m.treeVersion = 0;
    m.lastChasePoly = 0;
    m.filter.setIncludeFlags(nav::POLY_FLAG_WALK);
    m.filter.setExcludeFlags(0);
    m.verticalReach = settings.agentHeight;

    // Avoidance of one another: a coarse adaptive sampling, enough for a horde in the open.
    dtObstacleAvoidanceParams avoid = *m.crowd->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    m.crowd->setObstacleAvoidanceParams(0, &avoid);

    _stats.bakeSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m.bakeStart).count();
    Log::Info("Navigation: baked " + std::to_string(_stats.tiles) + " tiles, " + std::to_string(_stats.polygons) +
              " polygons from " + std::to_string(_stats.triangles) + " triangles in " +
              std::to_string(int(_stats.bakeSeconds * 1000)) + " ms on " + std::to_string(threads) + " threads");

    for (NavMeshAgent* a : _agents) PlaceAgent(*a, a->transform()->Position());
    for (NavMeshObstacle* o : _obstacles) {
        o->_queued = true;
        _toCarve.push_back(o);
    }
    return true;
}

// Agents ------------------------------------------------------------------------------------------------

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    agent._world = this;
    agent._crowdIndex = -1;
    agent._hasDestination = false;
    agent._status = NavMeshPathStatus::PathInvalid;
    _agents.push_back(&agent);
    if (HasMesh()) PlaceAgent(agent, agent.transform()->Position());
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    if (agent._asked) {
        _asked.erase(std::find(_asked.begin(), _asked.end(), &agent));
        agent._asked = false;
    }
    if (agent._crowdIndex >= 0 && _impl->crowd) {
        _impl->crowd->removeAgent(agent._crowdIndex);
        _crowdFull = false;
    }
    agent._crowdIndex = -1;
    agent._waitingForSlot = false;
    agent._world = nullptr;
    auto it = std::find(_agents.begin(), _agents.end(), &agent);
    if (it != _agents.end()) _agents.erase(it);
}

bool NavMeshWorld::PlaceAgent(NavMeshAgent& agent, Vector3 position) {
    Impl& m = *_impl;
    if (agent._crowdIndex >= 0) {
        m.crowd->removeAgent(agent._crowdIndex);
        _crowdFull = false;
    }
    agent._crowdIndex = -1;
    agent._waitingForSlot = false;
    agent._hasDestination = false;
    agent._status = NavMeshPathStatus::PathInvalid;
    agent._filledFrom = 0;
    agent._cut = false;
    agent._requested = {1e30f, 0, 0};
    if (!HasMesh()) return false;
    dtPolyRef ref;
    Vector3 nearest;
    if (!m.FindPoly(position, std::max(2.0f, agent.radius * 4), ref, nearest)) {
        Log::Warning("Navigation: '" + agent.gameObject()->name + "' is too far from the navigation mesh to walk");
        return false;
    }
    dtCrowdAgentParams params = ParamsOf(agent, &agent);
    const float p[3] = {nearest.x, nearest.y, nearest.z};
    int index = m.crowd->addAgent(p, &params);
    if (index < 0) {
        // A capacity the scene chose, reached on long nights: the walker stands still until a slot
        // frees (its next destination asks again). Said once a scene; a full crowd is no fault.
        if (!_crowdFullSaid)
            Log::Warning("Navigation: the crowd is full (" + std::to_string(_settings.maxAgents) + " agents); '" +
                         agent.gameObject()->name + "' and any more wait for a slot");
        _crowdFull = _crowdFullSaid = true;
        agent._waitingForSlot = true;
        return false;
    }
    agent._crowdIndex = index;
    agent.transform()->SetPosition(GroundAt(nearest));
    return true;
}

bool NavMeshWorld::SnapTarget(Vector3 target, dtPolyRef& ref, Vector3& nearest) {
    // Most agents chase the same point: one search per distinct target and mesh state.
    if (_snap.version == _meshVersion && _snap.target.x == target.x && _snap.target.y == target.y &&
        _snap.target.z == target.z) {
        ref = _snap.ref;
        nearest = _snap.nearest;
        return ref != 0;
    }
    float reach = std::max(4.0f, _settings.agentRadius * 8);
    bool found = _impl->FindPoly(target, reach, ref, nearest);
    _snap = {_meshVersion, target, found ? ref : 0, nearest};
    return found;
}

bool NavMeshWorld::RequestDestination(NavMeshAgent& agent, Vector3 target) {
    if (agent._waitingForSlot && !_crowdFull) PlaceAgent(agent, agent.transform()->Position());
    agent._destination = target;
    agent._hasDestination = true;
    if (agent._crowdIndex < 0) {
        agent._status = NavMeshPathStatus::PathInvalid;
        return false;
    }
    dtPolyRef ref;
    Vector3 nearest;
    if (!SnapTarget(target, ref, nearest)) {
        agent._targetPoly = 0;
        agent._status = NavMeshPathStatus::PathInvalid;
        _impl->crowd->resetMoveTarget(agent._crowdIndex);
        return false;
    }
    float tolerance = _settings.agentRadius + 0.1f;
    agent._targetPoly = ref;
    agent._targetOnMesh = nearest;
    agent._targetOffMesh = HorizontalSqr(nearest, target) > tolerance * tolerance;
    // Planned in LateFrame, when it is known how many agents share this target.
    if (!agent._asked) {
        agent._asked = true;
        _asked.push_back(&agent);
    }
    auto same = [&](const Asked& a) {
        return a.target.x == target.x && a.target.y == target.y && a.target.z == target.z;
    };
    auto it = std::find_if(_targets.begin(), _targets.end(), same);
    if (it != _targets.end()) ++it->count;
    else if (_targets.size() < MAX_DISTINCT_TARGETS) _targets.push_back({target, 1});
    return true;
}

void NavMeshWorld::PlanRequests(float dtSeconds) {
    Impl& m = *_impl;
    // An agent walks on to the destination it was last given, as if asked again: so one that is not
    // asked every frame (an enemy busy breaking a wall) still finds the way a broken piece opens.
    for (NavMeshAgent* a : _agents)
        if (a->_hasDestination && !a->_asked && a->_crowdIndex >= 0) RequestDestination(*a, a->_destination);
    m.treeAge += dtSeconds;
    // The target most agents asked for is chased through the tree.
    const Asked* chase = nullptr;
    for (const Asked& a : _targets)
        if (a.count >= CHASE_MIN_AGENTS && (!chase || a.count > chase->count)) chase = &a;
    dtPolyRef chaseRef = 0;
    Vector3 chaseOnMesh;
    bool playerMoved = false;
    if (chase && SnapTarget(chase->target, chaseRef, chaseOnMesh)) {
        auto adopt = [&] {
            m.treeMeshVersion = _meshVersion;
            ++m.treeVersion;  // every chasing corridor refills from the new tree
            m.outerTried = false;
            m.outer.Clear();
        };
        if (m.worker.Busy() && m.worker.Take(m.tree, _meshVersion)) adopt();  // asked for last frame
        if (!m.tree.Valid() || m.treeMeshVersion != _meshVersion) {
            // The chase starts, or the polygons changed under the tree: corridors are needed now.
            m.worker.Drop();
            m.tree.Build(*m.mesh, m.filter, chaseRef, chaseOnMesh);
            m.treeAge = 0;
            adopt();
        } else if ((HorizontalSqr(chaseOnMesh, m.tree.rootPos()) > TREE_DRIFT * TREE_DRIFT ||
                    (m.treeAge >= TREE_SECONDS && chaseRef != m.tree.root())) &&
                   !m.worker.Busy()) {
            // The target has moved on: a fresh tree from where it is now, built off this thread while
            // the corridors follow the target from the old one.
            m.worker.Start(m.filter, chaseRef, chaseOnMesh, _meshVersion);
            m.treeAge = 0;
        }
        playerMoved = chaseRef != m.lastChasePoly;
        m.lastChasePoly = chaseRef;
    }
    for (NavMeshAgent* a : _asked) {
        a->_asked = false;
        if (a->_crowdIndex < 0) continue;
        bool chasing = chase && a->_destination.x == chase->target.x && a->_destination.y == chase->target.y &&
                       a->_destination.z == chase->target.z;
        if (chasing && m.tree.Valid()) Chase(*a, playerMoved);
        else Steer(*a);
    }
    _asked.clear();
    _targets.clear();
}

void NavMeshWorld::Chase(NavMeshAgent& agent, bool playerMoved) {
    Impl& m = *_impl;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(agent._crowdIndex);
    Vector3 goal = agent._targetOnMesh;
    const float goalPos[3] = {goal.x, goal.y, goal.z};
    bool refill = ag->targetState != DT_CROWDAGENT_TARGET_VALID || agent._filledFrom != m.treeVersion ||
                  (agent._cut && agent._sinceFill >= REFILL_CUT_SECONDS);
    if (refill) {
        dtPolyRef from = ag->corridor.getFirstPoly();
        if (!m.mesh->isValidPolyRef(from)) {
            // Its polygon was rebuilt (an obstacle came or went) since the crowd last saw it: find the
            // new one under it now, as the crowd would, rather than wait for its next step.
            Vector3 onMesh;
            if (!m.FindPoly(FromDt(ag->npos), agent.radius * 2, from, onMesh)) return;
            const float p[3] = {onMesh.x, onMesh.y, onMesh.z};
            ag->corridor.reset(from, p);
            dtVcopy(ag->npos, p);
            ag->boundary.reset();
        }
        const nav::ChaseTree* tree = &m.tree;
        if (!m.tree.Reaches(from)) {
            // Walled off from the target's ground: run to the reachable point nearest it instead.
            if (!m.outerTried) {
                m.outerTried = true;
                Vector3 closest;
                m.outer.Build(*m.mesh, m.filter, from, FromDt(ag->npos));
                dtPolyRef nearest = m.outer.NearestTo(goal, closest);
                if (nearest) m.outer.Build(*m.mesh, m.filter, nearest, closest);
            }
            tree = &m.outer;
        }
        bool cut = false;
        int n = tree->Walk(from, m.path.data(), cut);
        if (n > 0) {
            // The corridor runs up the tree to its root; its end then follows the target below.
            Vector3 root = tree->rootPos();
            const float rootPos[3] = {root.x, root.y, root.z};
            const float* end = rootPos;
            float cutEnd[3];
            if (cut) {  // ends inside its last polygon, at the point nearest the target
                m.query->closestPointOnPoly(m.path[size_t(n - 1)], goalPos, cutEnd, nullptr);
                end = cutEnd;
            }
            ag->corridor.setCorridor(end, m.path.data(), n);
            ag->targetState = DT_CROWDAGENT_TARGET_VALID;
            ag->targetRef = m.path[size_t(n - 1)];
            dtVcopy(ag->targetPos, end);
            ag->targetPathqRef = DT_PATHQ_INVALID;
            ag->targetReplan = false;
            ag->targetReplanTime = 0;
            ag->partial = cut || tree != &m.tree;
            agent._cut = cut;
            agent._sinceFill = 0;
            agent._filledFrom = m.treeVersion;
            playerMoved = true;  // the end is at the root: bring it to the target now
        } else {
            // Reached by neither (ground of its own, such as a rock top): the queue's partial path,
            // asked once per tree and never again while it waits.
            agent._filledFrom = m.treeVersion;
            agent._cut = false;
            bool waiting = ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
            if (!waiting) {
                m.crowd->requestMoveTarget(agent._crowdIndex, agent._targetPoly, goalPos);
                agent._requested = goal;
                agent._requestedVersion = _meshVersion;
                agent._sinceRequest = 0;
            }
            return;
        }
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || agent._cut) return;
    // Far agents follow the target's polygon only; near ones its every move.
    bool near = HorizontalSqr(FromDt(ag->npos), goal) < CHASE_NEAR * CHASE_NEAR;
    if (near || playerMoved) {
        ag->corridor.moveTargetPosition(goalPos, m.query, &m.filter);
        dtVcopy(ag->targetPos, ag->corridor.getTarget());
        ag->targetRef = ag->corridor.getLastPoly();  // else the crowd re-plans toward the old target
    }
}

void NavMeshWorld::Steer(NavMeshAgent& agent) {
    Impl& m = *_impl;
    Vector3 nearest = agent._targetOnMesh;
    dtPolyRef ref = agent._targetPoly;
    agent._filledFrom = 0;
    dtCrowdAgent* ag = m.crowd->getEditableAgent(agent._crowdIndex);
    bool same =
        Vector3::SqrDistance(nearest, agent._requested) < SAME_TARGET_SQR && agent._requestedVersion == _meshVersion;
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
        // Slide the corridor's end toward the target: no search while the target stays near the path's
        // end, and a path cut short ends at the reachable point nearest the target.
        if (!same || ag->corridor.getLastPoly() != ref) {
            const float p[3] = {nearest.x, nearest.y, nearest.z};
            ag->corridor.moveTargetPosition(p, m.query, &m.filter);
            dtVcopy(ag->targetPos, ag->corridor.getTarget());
            ag->targetRef = ag->corridor.getLastPoly();  // else the crowd re-plans toward the old target
        }
        if (ag->targetRef == ref || same || agent._sinceRequest < REPLAN_SECONDS) return;
    } else if (same && ag->targetState != DT_CROWDAGENT_TARGET_FAILED && ag->targetState != DT_CROWDAGENT_TARGET_NONE) {
        return;
    }
    const float p[3] = {nearest.x, nearest.y, nearest.z};
    m.crowd->requestMoveTarget(agent._crowdIndex, ref, p);
    agent._requested = nearest;
    agent._requestedVersion = _meshVersion;
    agent._sinceRequest = 0;
}

void NavMeshWorld::ResetDestination(NavMeshAgent& agent) {
    agent._hasDestination = false;
    agent._targetPoly = 0;
    agent._requested = {1e30f, 0, 0};
    agent._status = NavMeshPathStatus::PathInvalid;
    if (agent._crowdIndex >= 0) _impl->crowd->resetMoveTarget(agent._crowdIndex);
}

NavMeshPathStatus NavMeshWorld::StatusOf(const NavMeshAgent& agent) const { return agent._status; }

bool NavMeshWorld::PendingOf(const NavMeshAgent& agent) const {
    if (agent._crowdIndex < 0 || !agent._hasDestination) return false;
    unsigned char s = _impl->crowd->getAgent(agent._crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vector3 NavMeshWorld::VelocityOf(const NavMeshAgent& agent) const {
    if (agent._crowdIndex < 0) return {};
    return FromDt(_impl->crowd->getAgent(agent._crowdIndex)->vel);
}

Vector3 NavMeshWorld::GroundAt(Vector3 onMesh) const {
    for (const nav::GroundSource& g : _impl->grounds) {
        float y;
        if (g.Height(onMesh.x, onMesh.z, y) && std::fabs(y - onMesh.y) < GROUND_SNAP) return {onMesh.x, y, onMesh.z};
    }
    return onMesh;
}

// Obstacles -----------------------------------------------------------------------------------------------

void NavMeshWorld::AddObstacle(NavMeshObstacle& obstacle) {
    obstacle._world = this;
    obstacle._ref = 0;
    _obstacles.push_back(&obstacle);
    obstacle._queued = true;
    _toCarve.push_back(&obstacle);
}

void NavMeshWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    if (obstacle._queued) _toCarve.erase(std::find(_toCarve.begin(), _toCarve.end(), &obstacle));
    if (obstacle._ref && _impl->cache) {
        if (dtStatusFailed(_impl->cache->removeObstacle(obstacle._ref)))
            _impl->toRemove.push_back(obstacle._ref);  // the cache's request queue is full: next frame
        else _impl->obstaclesChanged = true;
    }
    obstacle._ref = 0;
    obstacle._queued = false;
    obstacle._world = nullptr;
    auto it = std::find(_obstacles.begin(), _obstacles.end(), &obstacle);
    if (it != _obstacles.end()) _obstacles.erase(it);
}

int NavMeshWorld::UpdateObstacles(int maxTileRebuilds) {
    Impl& m = *_impl;
    if (!m.cache || m.worker.Running()) return 0;  // the tree being built reads these tiles
    int rebuilt = 0;
    for (int round = 0; round < maxTileRebuilds; ++round) {
        while (!m.toRemove.empty() && dtStatusSucceed(m.cache->removeObstacle(m.toRemove.back()))) {
            m.toRemove.pop_back();
            m.obstaclesChanged = true;
        }
        size_t carved = 0;
        for (; carved < _toCarve.size(); ++carved) {
            NavMeshObstacle& o = *_toCarve[carved];
            Vector3 c, h;
            float yaw;
            o.WorldBox(c, h, yaw);
            // Grown by the agents' radius so that their centres keep clear of it.
            const float center[3] = {c.x, c.y, c.z};
            const float half[3] = {h.x + _settings.agentRadius, h.y, h.z + _settings.agentRadius};
            dtObstacleRef ref = 0;
            dtStatus s = m.cache->addBoxObstacle(center, half, yaw * Mathf::DEG2RAD, &ref);
            if (s & DT_BUFFER_TOO_SMALL) break;  // the request queue is full until the next update
            if (dtStatusFailed(s)) {
                Log::Error("Navigation: obstacle '" + o.gameObject()->name + "' cannot be carved (" +
                           std::to_string(_settings.maxObstacles) + " obstacles at most)");
            }
            o._ref = ref;
            o._queued = false;
            m.obstaclesChanged = true;
        }
        _toCarve.erase(_toCarve.begin(), _toCarve.begin() + std::ptrdiff_t(carved));
        bool upToDate = false;
        m.cache->update(0, m.mesh, &upToDate);
        if (upToDate && _toCarve.empty() && m.toRemove.empty()) break;
        ++rebuilt;
    }
    // One update may carve or clear everything asked at once (and report itself up to date): the
    // polygons changed all the same, and every plan made on them must know.
    if (rebuilt > 0 || m.obstaclesChanged) ++_meshVersion;
    m.obstaclesChanged = false;
    return rebuilt;
}

int NavMeshWorld::FlushObstacles() {
    _impl->worker.Wait();
    int total = 0;
    for (;;) {
        int n = UpdateObstacles(64);
        total += n;
        if (n == 0) return total;
    }
}

// Frame --------------------------------------------------------------------------------------------------

void NavMeshWorld::LateFrame(float dtSeconds) {
    if (!HasMesh()) return;
    UpdateObstacles(4);
    PlanRequests(dtSeconds);
    if (dtSeconds > 0) StepCrowd(dtSeconds);
    WriteBackAgents(dtSeconds);
}

void NavMeshWorld::StepCrowd(float dtSeconds) {
    Impl& m = *_impl;
    for (NavMeshAgent* a : _agents) {
        if (a->_crowdIndex < 0) continue;
        dtCrowdAgent* ag = m.crowd->getEditableAgent(a->_crowdIndex);
        ag->params.maxSpeed = a->speed;
        ag->params.maxAcceleration = a->acceleration;
        ag->params.radius = a->radius;
        ag->params.height = a->height;
        a->_sinceRequest += dtSeconds;
        a->_sinceFill += dtSeconds;
    }
    m.crowd->update(dtSeconds, nullptr);
}

void NavMeshWorld::WriteBackAgents(float dtSeconds) {
    Impl& m = *_impl;
    for (NavMeshAgent* a : _agents) {
        if (a->_crowdIndex < 0) continue;
        const dtCrowdAgent* ag = m.crowd->getAgent(a->_crowdIndex);
        Transform& t = *a->transform();
        t.SetPosition(GroundAt(FromDt(ag->npos)));
        if (a->updateRotation && dtSeconds > 0 && ag->vel[0] * ag->vel[0] + ag->vel[2] * ag->vel[2] > 0.01f) {
            Vector3 f = t.Forward();
            float current = std::atan2(f.x, f.z) * Mathf::RAD2DEG;
            float wanted = std::atan2(ag->vel[0], ag->vel[2]) * Mathf::RAD2DEG;
            float turn = Mathf::Repeat(wanted - current + 180, 360) - 180;  // shortest way, degrees
            float step = a->angularSpeed * dtSeconds;
            float yaw = current + std::clamp(turn, -step, step);
            t.SetRotation(Quaternion::Euler(0, yaw, 0));
        }
        if (!a->_hasDestination) {
            a->_status = NavMeshPathStatus::PathInvalid;
            continue;
        }
        switch (ag->targetState) {
            case DT_CROWDAGENT_TARGET_VALID:
                a->_status = ag->corridor.getLastPoly() == a->_targetPoly && !a->_targetOffMesh
                                 ? NavMeshPathStatus::PathComplete
                                 : NavMeshPathStatus::PathPartial;
                break;
            case DT_CROWDAGENT_TARGET_FAILED:
            case DT_CROWDAGENT_TARGET_NONE: a->_status = NavMeshPathStatus::PathInvalid; break;
            default: break;  // still searching: the old status stands
        }
    }
}

// Queries --------------------------------------------------------------------------------------------------

bool NavMeshWorld::SamplePosition(Vector3 position, Vector3& onMesh, float maxDistance) const {
    dtPolyRef ref;
    Vector3 nearest;
    if (!_impl->FindPoly(position, maxDistance, ref, nearest)) return false;
    if (HorizontalSqr(nearest, position) > maxDistance * maxDistance) return false;
    onMesh = GroundAt(nearest);
    return true;
}

bool NavMeshWorld::PathExists(Vector3 from, Vector3 to) const {
    Impl& m = *_impl;
    dtPolyRef a, b;
    Vector3 pa, pb;
    float reach = std::max(2.0f, _settings.agentRadius * 4);
    if (!m.FindPoly(from, reach, a, pa) || !m.FindPoly(to, reach, b, pb)) return false;
    const float s[3] = {pa.x, pa.y, pa.z}, e[3] = {pb.x, pb.y, pb.z};
    constexpr int MAX_PATH = 1024;
    dtPolyRef path[MAX_PATH];
    int count = 0;
    dtStatus st = m.query->findPath(a, b, s, e, &m.filter, path, &count, MAX_PATH);
    return dtStatusSucceed(st) && !(st & DT_PARTIAL_RESULT) && count > 0 && path[count - 1] == b;
}

}  // namespace engine
