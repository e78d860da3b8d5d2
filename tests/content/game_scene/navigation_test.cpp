// The game scene's navigation mesh: baked from the island when the scene loads, it joins the shore
// to the player's start and goes round the rocks and trunks.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(GameSceneNavigation, TheShoreIsJoinedToThePlayerAndRocksAndTrunksAreCutOut) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    NavMeshWorld& nav = scene.System<NavMeshWorld>();
    ASSERT_TRUE(nav.HasMesh());
    Vector3 player = scene.FindWithTag(game::PLAYER_TAG)->transform()->Position();
    Vector3 onMesh;
    ASSERT_TRUE(nav.SamplePosition(player, onMesh, 1));

    // From every quarter of the shore there is a way to the player.
    for (int q = 0; q < 4; ++q) {
        float a = float(q) * 1.5707963f + 0.3f;
        Vector3 shore;
        bool found = false;
        for (float r = 260; r > 100 && !found; r -= 2)
            found = nav.SamplePosition({r * std::cos(a), 2, r * std::sin(a)}, shore, 1.5f);
        ASSERT_TRUE(found) << "quarter " << q;
        EXPECT_GT(shore.y, 0.2f);  // on the beach, above the water
        EXPECT_TRUE(nav.PathExists(shore, player)) << "quarter " << q;
    }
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
