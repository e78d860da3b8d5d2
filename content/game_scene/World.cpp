#include <cmath>
#include <string>

#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "content/game_scene/SkyClock.h"
#include "content/game_scene/WorldVisuals.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"

namespace content {

using namespace engine;

namespace {

// Rocks: x, z, size (units), yaw (degrees). Placed on land, clear of the player's start.
struct RockPlace {
    float x, z, size, yaw;
};
constexpr RockPlace ROCKS[] = {
    {-40, -110, 3.0f, 20}, {35, -95, 2.2f, 65}, {-85, -40, 4.0f, 10}, {90, 20, 3.5f, 40},
    {-20, 60, 2.5f, 75},   {60, 110, 4.5f, 5},  {-120, 80, 3.0f, 50}, {140, -60, 2.8f, 30},
};

// Trees: x, z, trunk height (units).
struct TreePlace {
    float x, z, height;
};
constexpr TreePlace TREES[] = {
    {-15, -125, 6}, {20, -130, 7}, {-60, -90, 6.5f}, {55, -60, 8},   {-100, 10, 7}, {110, -10, 6},
    {10, 30, 9},    {-45, 100, 7}, {80, 80, 6.5f},   {-150, -30, 6}, {150, 40, 7},  {30, 150, 8},
};

// Groves: centre x, z and radius (units) and how many trees, set out round the centre on a sunflower
// spiral; a spot on the beach or the bare hilltop is left empty. All well clear of the player's start.
struct Grove {
    float x, z, radius;
    int count;
};
constexpr Grove GROVES[] = {
    {95, 125, 22, 6},  {-125, 25, 25, 7}, {-40, -150, 20, 5}, {150, -45, 20, 5},
    {-95, -95, 18, 4}, {45, 65, 14, 3},   {-70, 140, 18, 4},  {120, 60, 15, 3},
};
constexpr float GROVE_LOWEST = 3;    // units above the sea: no trees on the sand
constexpr float GROVE_HIGHEST = 25;  // units: none on the rocky top

void AddTree(Transform* trees, int index, float x, float z, float height) {
    GameObject* tree = GameObject::Create("Tree " + std::to_string(index), trees);
    tree->transform()->SetPosition({x, IslandHeight(x, z), z});
    auto* trunk = tree->AddComponent<CapsuleCollider>();
    trunk->radius = 0.4f;
    trunk->height = height;
    trunk->center = {0, height * 0.5f, 0};
}

void BuildTerrain(GameSceneParts& parts) {
    GameObject* island = GameObject::Create("Island");
    island->tag = game::GROUND_TAG;
    island->layer = game::GROUND_LAYER;
    island->transform()->SetPosition({-ISLAND_FIELD_SIZE / 2, 0, -ISLAND_FIELD_SIZE / 2});
    island->AddComponent<TerrainCollider>()->heightField = IslandHeightField();
    parts.terrain = island;
}

void BuildRocksAndTrees() {
    GameObject* rocks = GameObject::Create("Rocks");
    int i = 0;
    for (const RockPlace& r : ROCKS) {
        GameObject* rock = GameObject::Create("Rock " + std::to_string(i++), rocks->transform());
        rock->layer = game::GROUND_LAYER;  // can be stood on, but nothing is built on it
        // Sunk by a third so that the rock sits in slopes without a gap below.
        rock->transform()->SetPosition({r.x, IslandHeight(r.x, r.z) + r.size * 0.5f - r.size / 3, r.z});
        rock->transform()->SetEulerAngles({0, r.yaw, 0});
        rock->transform()->SetLocalScale({r.size, r.size * 0.7f, r.size * 1.2f});
        rock->AddComponent<BoxCollider>();
    }
    GameObject* trees = GameObject::Create("Trees");
    i = 0;
    for (const TreePlace& t : TREES) AddTree(trees->transform(), i++, t.x, t.z, t.height);
    for (const Grove& g : GROVES)
        for (int k = 0; k < g.count; ++k) {
            float angle = float(k) * 2.39996f + g.x * 0.1f;  // the golden angle, turned per grove
            float r = g.radius * std::sqrt((float(k) + 0.5f) / float(g.count));
            float x = g.x + r * std::cos(angle), z = g.z + r * std::sin(angle);
            float ground = IslandHeight(x, z);
            if (ground < GROVE_LOWEST || ground > GROVE_HIGHEST) continue;
            AddTree(trees->transform(), i++, x, z, 5.5f + 3.5f * std::fmod(float(k) * 0.618f + g.z * 0.01f + 10, 1.0f));
        }
}

}  // namespace

void BuildWorld(GameSceneParts& parts) {
    // The clock turns the sun about its local X axis only; a yawed pivot slants its path across
    // the sky so that light rakes the island instead of running along one axis.
    GameObject* sunPath = GameObject::Create("SunPath");
    sunPath->transform()->SetEulerAngles({0, -30, 0});
    GameObject* sun = GameObject::Create("Sun", sunPath->transform());
    sun->transform()->SetLocalEulerAngles({50, 0, 0});
    parts.sun = sun;
    TellSkyTheClock(*sunPath->transform());
    BuildTerrain(parts);
    BuildRocksAndTrees();
    BuildWorldVisuals(parts);
}

}  // namespace content
