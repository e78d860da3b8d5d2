#include <cmath>
#include <cstdint>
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

// Beyond the hand-placed middle, woods and boulders are scattered over the rest of the island by a
// hash on a coarse grid: a grove in about 60% of the WILD_GROVE_CELL cells, a rock in 45% of the
// WILD_ROCK_CELL cells. About 200 more trees and 45 rocks: each tree is one draw and one prism
// in the navigation bake, so the density is set by what a phone draws, not by what would fill it.
constexpr float WILD_GROVE_CELL = 70, WILD_GROVE_CHANCE = 0.6f;  // units; share of cells with a grove
constexpr float WILD_ROCK_CELL = 55, WILD_ROCK_CHANCE = 0.45f;
constexpr float HAND_PLACED_REACH = 175;     // units: within this of the centre the lists above hold
constexpr float START_CLEARING = 30;         // units kept free round the player's start
constexpr float START_X = 0, START_Z = 300;  // the player's start (Player.cpp), kept clear

// A repeatable hash in [0, 1) of a grid cell and a salt.
float CellHash(int i, int k, uint32_t salt) {
    uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(k) * 19349663u ^ salt * 83492791u;
    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

// Calls `place(x, z, r1, r2)` at a jittered point of each `cell`-unit cell over the land whose hash
// is under `chance`, outside the hand-placed middle and the start's clearing; r1, r2 in [0, 1).
template <class F>
void ScatterWild(float cell, float chance, uint32_t salt, F place) {
    int cells = int(std::ceil(2 * ISLAND_LAND_EXTENT / cell));
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            if (CellHash(i, k, salt) >= chance) continue;
            float x = -ISLAND_LAND_EXTENT + (float(i) + 0.15f + 0.7f * CellHash(i, k, salt + 1)) * cell;
            float z = -ISLAND_LAND_EXTENT + (float(k) + 0.15f + 0.7f * CellHash(i, k, salt + 2)) * cell;
            if (x * x + z * z < HAND_PLACED_REACH * HAND_PLACED_REACH) continue;
            float sx = x - START_X, sz = z - START_Z;
            if (sx * sx + sz * sz < START_CLEARING * START_CLEARING) continue;
            place(x, z, CellHash(i, k, salt + 3), CellHash(i, k, salt + 4));
        }
}

void AddRock(Transform* rocks, int index, float x, float z, float size, float yaw) {
    GameObject* rock = GameObject::Create("Rock " + std::to_string(index), rocks);
    rock->layer = game::GROUND_LAYER;  // can be stood on, but nothing is built on it
    // Sunk by a third so that the rock sits in slopes without a gap below.
    rock->transform()->SetPosition({x, IslandHeight(x, z) + size * 0.5f - size / 3, z});
    rock->transform()->SetEulerAngles({0, yaw, 0});
    rock->transform()->SetLocalScale({size, size * 0.7f, size * 1.2f});
    rock->AddComponent<BoxCollider>();
}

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
    for (const RockPlace& r : ROCKS) AddRock(rocks->transform(), i++, r.x, r.z, r.size, r.yaw);
    ScatterWild(WILD_ROCK_CELL, WILD_ROCK_CHANCE, 7, [&](float x, float z, float r1, float r2) {
        if (IslandHeight(x, z) < GROVE_LOWEST - 1) return;  // boulders on the grass and the hills, not the sand
        AddRock(rocks->transform(), i++, x, z, 2 + 3 * r1, 90 * r2);
    });
    GameObject* trees = GameObject::Create("Trees");
    i = 0;
    for (const TreePlace& t : TREES) AddTree(trees->transform(), i++, t.x, t.z, t.height);
    auto grove = [&](const Grove& g) {
        for (int k = 0; k < g.count; ++k) {
            float angle = float(k) * 2.39996f + g.x * 0.1f;  // the golden angle, turned per grove
            float r = g.radius * std::sqrt((float(k) + 0.5f) / float(g.count));
            float x = g.x + r * std::cos(angle), z = g.z + r * std::sin(angle);
            float ground = IslandHeight(x, z);
            if (ground < GROVE_LOWEST || ground > GROVE_HIGHEST) continue;
            AddTree(trees->transform(), i++, x, z, 5.5f + 3.5f * std::fmod(float(k) * 0.618f + g.z * 0.01f + 10, 1.0f));
        }
    };
    for (const Grove& g : GROVES) grove(g);
    ScatterWild(WILD_GROVE_CELL, WILD_GROVE_CHANCE, 31, [&](float x, float z, float r1, float r2) {
        grove({x, z, 12 + 14 * r1, 3 + int(r2 * 5)});
    });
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
