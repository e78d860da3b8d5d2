// The catalogue's trap pieces in the real game scene: placed where enemies run, they hurt and slow
// them, and they leave the navigation mesh open so that enemies run into them.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/game_scene/Enemies.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/PowerGrid.h"
#include "game/enemies/Trap.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// A copy of the catalogue's `name` piece placed at `at` as the building controls place one.
GameObject* Place(const std::string& name, Vector3 at) {
    game::Item* piece = game::ItemManager::instance->buildItemsDic.Get(name);
    if (!piece) return nullptr;
    GameObject* placed = Instantiate(*piece->gameObject(), at, Quaternion::Identity());
    placed->SetActive(true);
    placed->GetComponent<Collider>()->SetEnabled(true);
    if (auto* obstacle = placed->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(true);
    return placed;
}

}  // namespace

TEST(TrapPieces, SpikesHurtAndAGridSlowsTheEnemiesThatRunIn) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    h.Step();
    ASSERT_TRUE(game::ItemManager::instance);
    GameObject* player = game::PlayerMovement::player.Get();
    Vector3 feet = player->transform()->Position() + Vector3(0, -1.05f, 0);
    Vector3 spikesAt = feet + Vector3(6, 0, 0), gridAt = feet + Vector3(-6, 0, 0);
    GameObject* spikes = Place("SpikeTrap", spikesAt);
    GameObject* grid = Place("PowerTrap", gridAt);
    ASSERT_TRUE(spikes && grid) << "the catalogue has its two trap pieces";
    ASSERT_TRUE(spikes->GetComponent<game::Trap>());
    ASSERT_TRUE(grid->GetComponent<game::PowerGrid>());
    EXPECT_FALSE(spikes->GetComponent<NavMeshObstacle>()) << "a trap is walked into, not around";

    // An enemy standing in each (too far from the player to strike it).
    GameObject* original = content::BuildEnemyTemplate();
    auto put = [&](Vector3 at) {
        GameObject* g = Instantiate(*original, at, Quaternion::Identity());
        g->SetActive(true);
        auto* e = g->GetComponent<game::Enemy>();
        e->Init();
        e->SetNight(true);
        return e;
    };
    game::Enemy* a = put(spikesAt);
    game::Enemy* b = put(gridAt);
    a->agent()->speed = 0;  // stays in the spikes
    int fullA = a->curHP(), fullB = b->curHP();
    h.RunSeconds(0.1f);
    EXPECT_LT(a->curHP(), fullA) << "the spikes bite";
    EXPECT_LT(b->curHP(), fullB) << "the grid shocks";
    EXPECT_FLOAT_EQ(b->agent()->speed, b->moveSpeed() * 0.5f) << "and slows to half speed";
    int bitten = a->curHP();
    h.RunSeconds(1.0f);
    EXPECT_LT(a->curHP(), bitten) << "again a second later";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
