// A small world for the enemy tests: 80 x 80 units of flat ground with a real navigation mesh baked
// from it, the shared services, a bare survival state, a player (a capsule standing on the ground
// at the origin: enemies measure reach to its feet, so distances read as set), and the spawner with
// the game's own enemy template and one spawn point.
#pragma once

#include <gtest/gtest.h>

#include "content/game_scene/Enemies.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/core/AudioManager.h"
#include "game/core/CoroutineManager.h"
#include "game/core/SceneTags.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerState.h"
#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

namespace engine::test {

struct EnemyWorld {
    SceneHarness h;
    Ref<GameObject> player;
    Ref<GameObject> spawnPoints;
    Ref<game::EnemyManager> manager;
    AudioClipPtr injured = AudioClip::Create("injured", std::vector<float>(100, 0.1f));

    // `extra` adds to the scene before the mesh is baked (walls, traps).
    explicit EnemyWorld(std::function<void()> extra = nullptr, Vector3 spawnPoint = {0, 0, 30}) {
        NewGame(std::move(extra), spawnPoint);
    }

    // Builds the world again in a new scene that replaces the current one, as a new game does.
    void NewGame(std::function<void()> extra = nullptr, Vector3 spawnPoint = {0, 0, 30}) {
        h.LoadFixture([&](Scene& scene) {
            GameObject* services = GameObject::Create("Services");
            services->AddComponent<AudioSource>();
            services->AddComponent<game::AudioManager>();
            services->AddComponent<game::CoroutineManager>();
            GameObject* ground = GameObject::Create("Ground");
            ground->tag = game::GROUND_TAG;
            ground->layer = game::GROUND_LAYER;
            ground->transform()->SetPosition({0, -0.5f, 0});
            ground->AddComponent<BoxCollider>()->size = {80, 1, 80};
            GameObject* p = GameObject::Create("Player");
            p->tag = game::PLAYER_TAG;
            p->layer = game::PLAYER_LAYER;
            p->AddComponent<CharacterController>()->center = {0, 1.05f, 0};
            player = p;
            GameObject* state = GameObject::Create("PlayerState");
            state->AddComponent<game::PlayerState>()->injuredClip = injured;
            GameObject* points = GameObject::Create("SpawnPoints");
            GameObject::Create("Spawn", points->transform())->transform()->SetPosition(spawnPoint);
            spawnPoints = points;
            auto* m = GameObject::Create("EnemyManager")->AddComponent<game::EnemyManager>();
            m->enemyObj = content::BuildEnemyTemplate();
            m->enemyPos = points;
            manager = m;
            if (extra) extra();
            NavMeshBuildSettings settings;
            settings.threads = 2;
            EXPECT_TRUE(scene.System<NavMeshWorld>().Bake(settings));
        });
        game::Enemy::_player = player;
        h.Step();  // first run: the survival state starts at full health
    }

    game::PlayerState& state() { return *game::PlayerState::_instance; }
    int hp() { return state().curhp(); }

    // One enemy taken from the spawner (Init, hunting, as at night), then placed at `at`.
    game::Enemy& Spawn(Vector3 at) {
        game::EnemyManager::SetNight(true);
        game::EnemyManager::SetNight(false);
        game::Enemy& e = *game::EnemyManager::enemyList.back();
        Place(e, at);
        return e;
    }
    void Place(game::Enemy& e, Vector3 at) {
        e.transform()->SetPosition(at);
        e.agent()->Warp(at);
    }
};

}  // namespace engine::test
