// Figures of the navigation: the game scene's start-up with its bake, (b) our nav update with every
// agent re-targeted every frame against Detour's raw crowd update with targets set once, and (c) the
// share of agents on a complete path 2 s after the start. (b) and (c) run on one core.
#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <memory>

#include "bench/horde/Horde.h"
#include "engine/gpu/GlContext.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Transform.h"

namespace horde {
namespace {

using namespace engine;

constexpr float ENEMY_SPEED = 9;
constexpr float ENEMY_ACCELERATION = 20;

struct NavRuns {
    std::vector<double> ours, raw;  // seconds per frame
    double treeSeconds = 0;         // one build of the chase tree over the whole mesh
    int treePolygons = 0;
    double oursComplete2s = 0, rawComplete2s = 0, oursCompleteEnd = 0, rawCompleteEnd = 0;
    int agents = 0, polygons = 0, tiles = 0;
};

NavRuns Measure(const Options& o) {
    NavRuns r;
    Island island(o);
    NavMeshWorld& nav = island.nav();
    NavMeshWorld::Impl& impl = nav.impl();
    r.polygons = nav.PolygonCount();
    r.tiles = nav.stats().tiles;
    const int frames = int(o.seconds / o.frameSeconds);
    const int at2s = int(2.0f / o.frameSeconds);

    // One core from here on: the tree's worker thread, started with its first build, shares it.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);

    std::vector<NavMeshAgent*> agents;
    for (Vector3 s : island.spawns()) {
        GameObject* g = GameObject::Create("Enemy");
        g->transform()->SetPosition(s);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->speed = ENEMY_SPEED;
        a->acceleration = ENEMY_ACCELERATION;
        if (a->isOnNavMesh()) agents.push_back(a);
    }
    r.agents = int(agents.size());
    if (agents.empty()) return r;

    // The reference: Detour's crowd on the same mesh, the same agents, the target asked once.
    dtCrowd* raw = dtAllocCrowd();
    raw->init(int(agents.size()), 1.0f, impl.mesh);
    raw->setObstacleAvoidanceParams(0, impl.crowd->getObstacleAvoidanceParams(0));
    std::vector<int> rawIdx;
    for (NavMeshAgent* a : agents) {
        dtCrowdAgentParams p = impl.crowd->getAgent(a->crowdIndex())->params;
        p.userData = nullptr;
        const float* pos = impl.crowd->getAgent(a->crowdIndex())->npos;
        rawIdx.push_back(raw->addAgent(pos, &p));
    }
    Vector3 start = island.PlayerAt(0);
    dtPolyRef startRef = 0;
    float startOnMesh[3];
    const float sp[3] = {start.x, start.y, start.z}, ext[3] = {4, 2, 4};
    impl.query->findNearestPoly(sp, ext, &impl.filter, &startRef, startOnMesh);
    for (int i : rawIdx) raw->requestMoveTarget(i, startRef, startOnMesh);
    auto rawComplete = [&] {
        int n = 0;
        for (int i : rawIdx) {
            const dtCrowdAgent* ag = raw->getAgent(i);
            n += ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() == startRef;
        }
        return double(n) / double(rawIdx.size());
    };
    auto oursComplete = [&] {
        int n = 0;
        for (NavMeshAgent* a : agents) n += a->pathStatus() == NavMeshPathStatus::PathComplete;
        return double(n) / double(agents.size());
    };
    // The two run in lockstep, a frame of each in turn, so that a busy machine slows both alike.
    for (int f = 0; f < frames; ++f) {
        double t0 = NowSeconds();
        raw->update(o.frameSeconds, nullptr);
        r.raw.push_back(NowSeconds() - t0);

        // Ours: every agent told the player's position every frame, as the enemies do.
        Vector3 p = island.PlayerAt(float(f) * o.frameSeconds);
        island.player().SetPosition(p);
        t0 = NowSeconds();
        for (NavMeshAgent* a : agents) a->SetDestination(p);
        nav.LateFrame(o.frameSeconds);
        r.ours.push_back(NowSeconds() - t0);
        if (f + 1 == at2s) {
            r.rawComplete2s = rawComplete();
            r.oursComplete2s = oursComplete();
        }
    }
    r.rawCompleteEnd = rawComplete();
    dtFreeCrowd(raw);

    // What the tree costs when it is rebuilt (every 2 s while the player moves).
    nav::ChaseTree tree;
    tree.Init(*impl.mesh, nav.PolygonCount() * 2 + 4096);
    std::vector<double> builds;
    for (int i = 0; i < 20; ++i) {
        double t0 = NowSeconds();
        r.treePolygons = tree.Build(*impl.mesh, impl.filter, startRef, FromDt(startOnMesh));
        builds.push_back(NowSeconds() - t0);
    }
    r.treeSeconds = Percentile(builds, 0.5);
    r.oursCompleteEnd = oursComplete();

    return r;
}

NavRuns& Runs(const Options& o) {
    static std::unique_ptr<NavRuns> runs;
    if (!runs) runs = std::make_unique<NavRuns>(Measure(o));
    return *runs;
}

Figure startup("0", "game-scene start-up with the navigation bake", [](const Options& o) {
    Options bare = o;
    bare.obstacles = 0;
    bare.agents = 0;
    bare.ocean = gpu::GlContext::EnsureHeadless();  // as the game starts: with the sea
    Island island(bare);
    NavMeshWorld& nav = island.nav();
    NavMeshStats many = nav.stats();
    NavMeshBuildSettings one = nav.settings();
    one.threads = 1;
    nav.Bake(one);
    NavMeshStats single = nav.stats();
    std::printf(
        "    scene load %.3f s%s (goal <= 1.5 s); bake %d tiles, %d polygons from %d triangles: "
        "%.3f s on %d threads, %.3f s on 1 (%.1fx)\n",
        island.loadSeconds(), bare.ocean ? " with the sea" : " without the sea (no OpenGL)", many.tiles, many.polygons,
        many.triangles, many.bakeSeconds, many.threads, single.bakeSeconds,
        single.bakeSeconds / std::max(many.bakeSeconds, 1e-9));
});

Figure update("b", "nav update, all agents re-targeted every frame, against raw dtCrowd::update with targets set once",
              [](const Options& o) {
                  NavRuns& r = Runs(o);
                  double m = Mean(r.ours), mr = Mean(r.raw);
                  double p = Percentile(r.ours, 0.95), pr = Percentile(r.raw, 0.95);
                  std::printf(
                      "    %d agents, %d tiles, %d polygons, %.0f s at 60 fps: ours %.3f ms (p95 %.3f), raw "
                      "%.3f ms (p95 %.3f); ratio %.2f (p95 %.2f; goal <= 1.2)\n",
                      r.agents, r.tiles, r.polygons, o.seconds, m * 1e3, p * 1e3, mr * 1e3, pr * 1e3,
                      m / std::max(mr, 1e-12), p / std::max(pr, 1e-12));
                  std::printf("    worst frame: ours %.3f ms, raw %.3f ms; one search tree over %d polygons %.3f ms\n",
                              Percentile(r.ours, 1.0) * 1e3, Percentile(r.raw, 1.0) * 1e3, r.treePolygons,
                              r.treeSeconds * 1e3);
              });

Figure complete("c", "share of agents with a complete path 2 s after the start", [](const Options& o) {
    NavRuns& r = Runs(o);
    std::printf(
        "    ours %.1f%% (goal >= 95%%), raw crowd targeted once %.1f%%; after %.0f s: ours %.1f%%, raw %.1f%%\n",
        r.oursComplete2s * 100, r.rawComplete2s * 100, o.seconds, r.oursCompleteEnd * 100, r.rawCompleteEnd * 100);
});

}  // namespace
}  // namespace horde
