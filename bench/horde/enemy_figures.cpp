// Figures of the enemies: (a) the game tick a horde of enemies adds to a frame (their logic,
// navigation, physics bodies and animation, no drawing), against the same frame of the game scene
// without them; (d) the time to draw a frame at 1280 x 720 with the horde in view, against the same
// view without it. Enemies are the game's own template, put into play as the night spawner does.
#include <epoxy/gl.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

#include "bench/horde/Horde.h"
#include "content/game_scene/Enemies.h"
#include "engine/anim/VertexAnimationSystem.h"
#include "engine/app/App.h"
#include "engine/gpu/GlContext.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Transform.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerState.h"

namespace horde {
namespace {

using namespace engine;
using game::Enemy;

// The game's frame runs on one thread; threads started from here on (the navigation's search-tree
// worker) share its core.
void PinToOneCore() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu() >= 0 ? sched_getcpu() : 0, &one);
    pthread_setaffinity_np(pthread_self(), sizeof one, &one);
}

// The software renderer draws on a pool of threads, made with the GL context: let them spread.
void FreeAllCores() {
    cpu_set_t all;
    CPU_ZERO(&all);
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()) && i < CPU_SETSIZE; ++i)
        CPU_SET(i, &all);
    pthread_setaffinity_np(pthread_self(), sizeof all, &all);
}

// Each at its point, hunting at once, as the spawner leaves a new enemy.
std::vector<Enemy*> PutIntoPlay(const std::vector<Vector3>& points) {
    GameObject* original = content::BuildEnemyTemplate();
    std::vector<Enemy*> horde;
    for (Vector3 p : points) {
        GameObject* g = Instantiate(*original, p, Quaternion::Identity());
        g->SetActive(true);
        Enemy* e = g->GetComponent<Enemy>();
        e->Init();
        e->SetNight(true);
        e->Creater();
        game::EnemyManager::enemyList.push_back(Ref<Enemy>(e));
        horde.push_back(e);
    }
    return horde;
}

// Frames of the whole game loop (headless: no drawing), the player walking its loop and topped up
// so that the blows of the enemies who catch it never end the game. Seconds per frame.
std::vector<double> Frames(const Island& island, int frames, float& t, float dt) {
    std::vector<double> out;
    for (int f = 0; f < frames; ++f, t += dt) {
        island.player().SetPosition(island.PlayerAt(t));
        double t0 = NowSeconds();
        App::Tick(dt);
        out.push_back(NowSeconds() - t0);
        game::PlayerState::SetHp(1000);
    }
    return out;
}

Figure tick("a", "mean game tick of the enemies (logic, navigation, animation; no drawing), on one core",
            [](const Options& o) {
                Island island(o);
                PinToOneCore();
                const int frames = int(o.seconds / o.frameSeconds);
                float t = 0;
                Frames(island, 30, t, o.frameSeconds);  // settle
                std::vector<double> without = Frames(island, frames, t, o.frameSeconds);
                std::vector<Enemy*> horde = PutIntoPlay(island.spawns());
                Frames(island, 2, t, o.frameSeconds);
                std::vector<double> with = Frames(island, frames, t, o.frameSeconds);
                int striking = 0, complete = 0;
                for (Enemy* e : horde) {
                    striking += e->curState() == Enemy::State::Attack;
                    complete += e->agent()->pathStatus() == NavMeshPathStatus::PathComplete;
                }
                double m = Mean(with) - Mean(without), p = Percentile(with, 0.95) - Percentile(without, 0.95);
                std::printf(
                    "    %zu enemies, %.0f s at 60 fps: frame %.3f ms with them, %.3f ms without; the enemies %.3f ms "
                    "(p95 %.3f; goal <= 4 ms); at the end %d striking, %d on a complete path\n",
                    horde.size(), o.seconds, Mean(with) * 1e3, Mean(without) * 1e3, m * 1e3, p * 1e3, striking,
                    complete);
            });

Figure draw("d", "frame time drawing the enemies, animated, at 1280 x 720", [](const Options& o) {
    FreeAllCores();
    if (!gpu::GlContext::EnsureHeadless()) {
        std::printf("    no GL context on this machine: not measured\n");
        return;
    }
    Island island(o);
    SceneRenderer renderer;
    if (!renderer.Initialize(nullptr, 1280, 720)) return;
    App::SetFrameRenderer(&renderer);
    // The horde in a block ahead of the player's view, 32 abreast from 8 units out; the player turned
    // inland, where the mesh is.
    island.player().SetRotation(Quaternion::Euler(0, 180, 0));
    Camera* cam = Camera::main();
    Transform& eye = *cam->transform();
    Vector3 forward = eye.Forward(), right = eye.Right();
    forward.y = right.y = 0;
    forward = forward.Normalized();
    right = right.Normalized();
    std::vector<Vector3> block;
    for (int i = 0; int(block.size()) < o.agents && i < o.agents * 6; ++i) {
        Vector3 p = eye.Position() + forward * (8.0f + float(i / 32) * 1.6f) + right * (float(i % 32) - 15.5f) * 1.3f,
                onMesh;
        if (island.nav().SamplePosition(p, onMesh, 3)) block.push_back(onMesh);
    }
    std::vector<Enemy*> horde = PutIntoPlay(block);
    for (Enemy* e : horde) {
        e->agent()->speed = 0;  // they run on the spot: the view stays the same
        e->transform()->SetRotation(Quaternion::LookRotation(-forward));
    }
    // Frames with and without the horde drawn, in turn, so that a busy machine slows both alike;
    // without, only their animation players are off (they stay in the world, in the crowd).
    auto show = [&](bool on) {
        for (Enemy* e : horde) e->GetComponent<VertexAnimator>()->SetEnabled(on);
    };
    std::vector<double> with, without;
    const int frames = o.smoke ? 6 : 120;
    for (int f = -4; f < frames; ++f) {
        bool on = f % 2 == 0;
        show(on);
        App::Tick(o.frameSeconds);  // logic and animation, and a draw that is not timed
        game::PlayerState::SetHp(1000);
        double t0 = NowSeconds();
        renderer.RenderFrame(island.scene());
        glFinish();
        if (f >= 0) (on ? with : without).push_back(NowSeconds() - t0);
    }
    show(true);
    App::Tick(o.frameSeconds);
    const InstancedBatch* batch = nullptr;
    if (auto* anim = island.scene().FindSystem<VertexAnimationSystem>())
        batch = anim->BatchOf(horde.empty() ? nullptr : horde[0]->GetComponent<VertexAnimator>()->animations.get());
    int copies = batch ? batch->count() : 0;
    App::SetFrameRenderer(nullptr);
    renderer.Shutdown();
    std::printf(
        "    %zu enemies in view in one instanced draw of %d copies: frame %.2f ms (p95 %.2f) with them, "
        "%.2f ms without; the enemies add %.2f ms (%.1f us each)\n",
        horde.size(), copies, Mean(with) * 1e3, Percentile(with, 0.95) * 1e3, Mean(without) * 1e3,
        (Mean(with) - Mean(without)) * 1e3,
        (Mean(with) - Mean(without)) * 1e6 / std::max<double>(1, double(horde.size())));
});

}  // namespace
}  // namespace horde
