// The night's enemies: the enemy template (figure, collider, agent, animation, strike sound), the
// spawn points (kept round the player, out of sight) and the spawner that the clock drives.
#include "content/game_scene/Enemies.h"

#include <cmath>
#include <string>

#include "content/EnemySounds.h"
#include "content/game_scene/EnemyFigure.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/anim/VertexAnimator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/SpawnRing.h"

namespace content {

using namespace engine;

namespace {

constexpr int SPAWN_POINTS = 16;       // round the player; they start evenly round the island's shore
constexpr float SPAWN_GROUND = 1.2f;   // units above the sea: on the beach, out of the surf
constexpr float ENEMY_HEIGHT = 1.85f;  // units, feet to crown

// Where the beach reaches SPAWN_GROUND along the ray from the centre at `angle` (radians): walked in
// from the sea, so a bay or a headland is met at its outer edge.
Vector3 ShorePoint(float angle) {
    float dx = std::cos(angle), dz = std::sin(angle);
    for (float r = ISLAND_FIELD_SIZE / 2 - 4; r > 20; r -= 1)
        if (IslandHeight(r * dx, r * dz) >= SPAWN_GROUND) return {r * dx, IslandHeight(r * dx, r * dz), r * dz};
    return {20 * dx, IslandHeight(20 * dx, 20 * dz), 20 * dz};
}

}  // namespace

GameObject* BuildEnemyTemplate() {
    GameObject* enemy = GameObject::Create("Enemy");
    enemy->SetActive(false);  // a template: only its copies play (and, made during play, it wakes nothing)
    enemy->tag = game::ENEMY_TAG;
    auto* box = enemy->AddComponent<BoxCollider>();
    box->center = {0, ENEMY_HEIGHT / 2, 0.05f};
    box->size = {0.62f, ENEMY_HEIGHT, 0.5f};
    auto* agent = enemy->AddComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    agent->height = ENEMY_HEIGHT;
    agent->acceleration = 30;  // up to a run within a third of a second
    agent->angularSpeed = 540;
    enemy->AddComponent<VertexAnimator>(EnemyAnimations(), ENEMY_CLIP_IDLE);
    auto* e = enemy->AddComponent<game::Enemy>();
    e->attackClip = GameEnemySounds().strike;
    return enemy;
}

void BuildEnemies(GameSceneParts& parts) {
    GameObject* points = GameObject::Create("EnemySpawnPoints");
    for (int i = 0; GameSceneSettings::enemies && i < SPAWN_POINTS; ++i) {
        GameObject* p = GameObject::Create("Spawn " + std::to_string(i), points->transform());
        p->transform()->SetPosition(ShorePoint(float(i) * 6.2831853f / SPAWN_POINTS + 0.2f));
    }
    // The shore points are where the night comes from until the ring has a spot round the player
    // for each (at its first run, once the mesh is there); from then on it keeps them near.
    if (GameSceneSettings::enemies) points->AddComponent<game::SpawnRing>();
    auto* manager = GameObject::Create("EnemyManager")->AddComponent<game::EnemyManager>();
    if (GameSceneSettings::enemies) manager->enemyObj = BuildEnemyTemplate();
    manager->enemyPos = points;
    parts.enemyManager = manager->gameObject();
}

}  // namespace content
