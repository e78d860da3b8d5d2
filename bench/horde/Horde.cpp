/*
 * Builds the world the measurements run in and supplies their timing and statistics. An Island
 * resets the global App, loads the game scene, scatters and carves obstacles, then samples spawn
 * points and the player's loop from the mesh. Its accessors look things up in the active scene on
 * each call, so two Islands can't be used side by side. Figures register themselves in a shared
 * list as they are constructed.
 */
#include "bench/horde/Horde.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/log/Log.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"

namespace horde {

using namespace engine;

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double Mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / double(v.size());
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

Figure::Figure(std::string k, std::string t, Run r) : key(std::move(k)), title(std::move(t)), run(std::move(r)) {
    All().push_back(this);
}

// A function-local static is built on first use, so it exists even when a static Figure in another
// source file is constructed first. The list doesn't own the figures.
std::vector<Figure*>& Figure::All() {
    static std::vector<Figure*> figures;
    return figures;
}

Island::Island(const Options& o) {
    App::Reset();
    Log::SetHandler([](LogType type, std::string_view message) {
        if (type != LogType::Log)
            std::fprintf(stderr, "[%s] %.*s\n", Log::TypeName(type), int(message.size()), message.data());
    });
    Audio::SetBackend(nullptr);
    content::RegisterScenes();
    content::GameSceneSettings::ocean = o.ocean;
    double start = NowSeconds();
    App::LoadScene(content::GAME_SCENE);
    _loadSeconds = NowSeconds() - start;

    NavMeshWorld& world = nav();
    // Building pieces (1 × 2 × 1 boxes, a quarter of them turned) scattered over the land, clear of
    // the player's walk, carved before the run as a long night's building would have left them.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-200, 200);
    int placed = 0;
    // The cap on tries ends the loop when too few points land on the mesh, so fewer pieces than
    // asked may be placed.
    for (int tries = 0; placed < o.obstacles && tries < o.obstacles * 20; ++tries) {
        Vector3 p{u(rng), 0, u(rng)}, onMesh;
        if (p.x * p.x + p.z * p.z < 45 * 45 || !world.SamplePosition(p, onMesh, 0.5f)) continue;
        GameObject* piece = GameObject::Create("Piece");
        // Lifts the 2-unit-high box by half its height, to stand on the mesh.
        piece->transform()->SetPosition(onMesh + Vector3{0, 1, 0});
        piece->transform()->SetEulerAngles({0, placed % 4 == 0 ? 45.0f : 0.0f, 0});
        piece->AddComponent<NavMeshObstacle>()->size = {1, 2, 1};
        ++placed;
    }
    world.FlushObstacles();

    // Spawns: the outermost mesh point along each of `agents` bearings from the island's middle.
    for (int i = 0; i < o.agents; ++i) {
        float a = float(i) * 6.2831853f / float(o.agents);
        // Steps inward until a point hits the mesh; a bearing without a hit adds no spawn.
        for (float r = 260; r > 60; r -= 2) {
            Vector3 onMesh;
            if (world.SamplePosition({r * std::cos(a), 2, r * std::sin(a)}, onMesh, 1.5f)) {
                _spawns.push_back(onMesh);
                break;
            }
        }
    }
    // The player walks a loop of 25 units' radius round its start at 5 units a second.
    Vector3 c = player().Position();
    for (int s = 0; s < 64; ++s) {
        // Each step is 0.2 radians, one second's walk, so 64 steps make almost exactly two laps
        // and the wrap to the first point is a short leg.
        float a = float(s) * 5.0f / 25.0f;
        Vector3 p{c.x + 25 * std::cos(a) - 25, c.y, c.z + 25 * std::sin(a)}, onMesh;
        if (world.SamplePosition(p, onMesh, 6)) _loop.push_back(onMesh + Vector3{0, 1, 0});
    }
    // PlayerAt divides by the loop's size, so it must never be empty.
    if (_loop.empty()) _loop.push_back(c);
}

Island::~Island() {
    App::Reset();
    content::GameSceneSettings::ocean = false;
}

Scene& Island::scene() const { return *App::ActiveScene(); }
NavMeshWorld& Island::nav() const { return scene().System<NavMeshWorld>(); }
Transform& Island::player() const { return *scene().FindWithTag(game::PLAYER_TAG)->transform(); }

// With 64 points, t = 63.5 lies halfway between the last point and the first. t must not be
// negative.
Vector3 Island::PlayerAt(float t) const {
    float f = std::fmod(t, float(_loop.size()));
    size_t i = size_t(f);
    return Vector3::Lerp(_loop[i], _loop[(i + 1) % _loop.size()], f - float(i));
}

}  // namespace horde
