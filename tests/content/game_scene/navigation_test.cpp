// The game scene's navigation mesh: baked from the island when the scene loads, it joins the shore's
// spawn points to the player's start and goes round the rocks and trunks.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;

TEST(GameSceneNavigation, EverySpawnPointIsOnTheShoreAndJoinedToThePlayer) {
    test::SceneHarness h;
    test::StaticGuard enemies(content::GameSceneSettings::enemies, true);
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    NavMeshWorld& nav = scene.System<NavMeshWorld>();
    ASSERT_TRUE(nav.HasMesh());
    Vector3 player = scene.FindWithTag(game::PLAYER_TAG)->transform()->Position();
    Vector3 onMesh;
    ASSERT_TRUE(nav.SamplePosition(player, onMesh, 1));

    // The night comes ashore: every spawn point stands on the beach, on the mesh, with a way to the player.
    GameObject* points = scene.Find("EnemySpawnPoints");
    ASSERT_NE(points, nullptr);
    ASSERT_GE(points->transform()->childCount(), 12);
    int quarters[4] = {};
    for (int i = 0; i < points->transform()->childCount(); ++i) {
        Vector3 p = points->transform()->GetChild(i)->Position();
        Vector3 shore;
        ASSERT_TRUE(nav.SamplePosition(p, shore, 1.5f)) << "spawn " << i << " at " << p.x << ", " << p.z;
        EXPECT_GT(shore.y, 0.3f) << "spawn " << i << ": above the water";
        EXPECT_LT(shore.y, 3) << "spawn " << i << ": on the beach, not up the hills";
        float inland = content::IslandInland(p.x, p.z);
        EXPECT_TRUE(inland >= 0 && inland < 30) << "spawn " << i << " is " << inland << " units inland";
        EXPECT_TRUE(nav.PathExists(shore, player)) << "spawn " << i;
        ++quarters[(p.x > 0) + 2 * (p.z > 0)];
    }
    for (int q : quarters) EXPECT_GT(q, 0) << "spawn points all round the island";
    // No walking through a trunk or the middle of a rock.
    GameObject* trees = scene.Find("Trees");
    ASSERT_TRUE(trees);
    Vector3 trunk = trees->transform()->GetChild(0)->Position();
    EXPECT_FALSE(nav.SamplePosition(trunk, onMesh, 0.3f));
    GameObject* rocks = scene.Find("Rocks");
    ASSERT_TRUE(rocks);
    Transform* rock = rocks->transform()->GetChild(0);
    EXPECT_FALSE(nav.SamplePosition({rock->Position().x, rock->Position().y - 1, rock->Position().z}, onMesh, 0.3f));
}
