// A player walled in by building pieces: the enemy's path turns partial, it breaks the first listed
// piece within reach, and then it gets through.
#include <gtest/gtest.h>

#include "engine/nav/NavMeshObstacle.h"
#include "game/items/BuildItem.h"
#include "game/items/ItemManager.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::BuildItem;
using game::Enemy;

namespace {

// A placed wall piece, 2 units long, 2 high and 0.3 thick, standing at (x, 0, z) along X or along Z,
// carving the mesh.
BuildItem* Wall(int x, int z, bool alongX, int hp) {
    GameObject* g = GameObject::Create("Wall " + std::to_string(x) + "," + std::to_string(z));
    g->transform()->SetPosition({float(x), 0, float(z)});
    auto* box = g->AddComponent<BoxCollider>();
    box->center = {0, 1, 0};
    box->size = alongX ? Vector3(2, 2, 0.3f) : Vector3(0.3f, 2, 2);
    auto* obstacle = g->AddComponent<NavMeshObstacle>();
    obstacle->center = box->center;
    obstacle->size = box->size;
    auto* piece = g->AddComponent<BuildItem>();
    piece->curHP = piece->maxHP = hp;
    return piece;
}

}  // namespace

TEST(Enemy, WalledInPlayerThePathTurnsPartialTheFirstListedPieceInReachBreaksAndTheEnemyGetsThrough) {
    std::vector<Ref<BuildItem>> ring;
    test::EnemyWorld w([&] {
        GameObject::Create("ItemManager")->AddComponent<game::ItemManager>();
        // A closed square of walls 4 units out round the player, listed in the order they stand.
        for (int side : {-4, 4})
            for (int along = -3; along <= 3; along += 2) {
                ring.push_back(Wall(along, side, true, 60));
                ring.push_back(Wall(side, along, false, 60));
            }
    });
    auto& standing = game::ItemManager::instance->buildItemList;
    for (auto& piece : ring) standing.push_back(piece);
    w.h.Step();

    Enemy& e = w.Spawn({0, 0, 15});
    // It walks up to the wall, finds it cannot get in, and strikes pieces until one breaks. Each
    // blow: 20 to 30, at least 1.2 s after the one before, on the first listed piece within reach.
    std::vector<int> health(ring.size(), 60);
    int blows = 0, lastBlowFrame = -1000;
    bool broken = false;
    for (int f = 0; f < 60 * 15 && !broken; ++f) {
        Vector3 at = e.transform()->Position();
        bool partial = e.agent()->pathStatus() == NavMeshPathStatus::PathPartial;
        w.h.Step();
        for (size_t i = 0; i < ring.size(); ++i) {
            int now = ring[i] ? ring[i]->curHP : 0;
            if (now == health[i]) continue;
            SCOPED_TRACE("blow " + std::to_string(blows) + " on " + std::to_string(i));
            ++blows;
            EXPECT_TRUE(partial) << "only a walled-in enemy strikes pieces";
            EXPECT_EQ(e.curState(), Enemy::State::Attack);
            EXPECT_TRUE(e.agent()->Enabled()) << "striking a piece keeps the agent on";
            if (ring[i]) {
                EXPECT_GE(health[i] - now, 20);
                EXPECT_LE(health[i] - now, 30);
                EXPECT_LT(Vector3::SqrDistance(at, ring[i]->transform()->Position()), 3.0f);
            } else {
                broken = true;
                EXPECT_LE(health[i], 30) << "broken by a blow of at most 30";
            }
            for (size_t j = 0; j < i; ++j) {
                if (!ring[j]) continue;
                EXPECT_GE(Vector3::SqrDistance(at, ring[j]->transform()->Position()), 3.0f)
                    << "listed earlier and in reach";
            }
            EXPECT_GE(f - lastBlowFrame, 72) << "one blow per 1.2 s";
            lastBlowFrame = f;
            health[i] = now;
        }
    }
    ASSERT_TRUE(broken) << blows << " blows and no piece broke";
    EXPECT_GE(blows, 2);
    EXPECT_EQ(game::ItemManager::instance->buildItemList.size(), ring.size() - 1) << "the broken piece was removed";

    // Through the gap to the player.
    for (int f = 0; f < 60 * 2 && w.hp() == 100; ++f) w.h.Step();
    EXPECT_LT(w.hp(), 100) << "the enemy got through and struck the player";
}
