// The game scene's navigation mesh: baked from the island when the scene loads, it joins the spawn
// points kept round the player to the player and goes round the rocks and trunks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "game/enemies/SpawnRing.h"
#include "game/player/PlayerState.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;

TEST(GameSceneNavigation, SpawnPointsKeepRoundThePlayerOnTheMeshOutOfSight) {
    test::SceneHarness h;
    test::StaticGuard enemies(content::GameSceneSettings::enemies, true);
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    NavMeshWorld& nav = scene.System<NavMeshWorld>();
    ASSERT_TRUE(nav.HasMesh());
    GameObject* points = scene.Find("EnemySpawnPoints");
    ASSERT_NE(points, nullptr);
    auto* ring = points->GetComponent<game::SpawnRing>();
    ASSERT_NE(ring, nullptr);
    const int count = points->transform()->childCount();
    ASSERT_GE(count, 12);
    Transform* player = scene.FindWithTag(game::PLAYER_TAG)->transform();
    Vector3 onMesh;
    ASSERT_TRUE(nav.SamplePosition(player->Position(), onMesh, 1));
    h.Step();  // the ring's first run places every point

    // The night comes from a run of a few seconds away, on the mesh with a way to the player, and
    // (nearly always) from where the player is not looking or cannot see.
    auto expectRound = [&](const char* where) {
        Vector3 me = player->Position();
        int hidden = 0, quarters[4] = {};
        for (int i = 0; i < count; ++i) {
            Vector3 p = points->transform()->GetChild(i)->Position();
            float d = std::hypot(p.x - me.x, p.z - me.z);
            EXPECT_GE(d, ring->minDistance - 2.5f) << where << ": spawn " << i;  // the mesh point is within 2
            EXPECT_LE(d, ring->maxDistance + 2.5f) << where << ": spawn " << i;
            Vector3 ground;
            ASSERT_TRUE(nav.SamplePosition(p, ground, 1.5f))
                << where << ": spawn " << i << " at " << p.x << ", " << p.z;
            EXPECT_GT(ground.y, 0.3f) << where << ": spawn " << i << " above the water";
            EXPECT_TRUE(nav.PathExists(ground, me)) << where << ": spawn " << i;
            hidden += !ring->InSight(p);
            ++quarters[(p.x > me.x) + 2 * (p.z > me.z)];
        }
        EXPECT_GE(hidden, count * 3 / 4) << where;
        EXPECT_GE(std::count_if(std::begin(quarters), std::end(quarters), [](int q) { return q > 0; }), 2)
            << where << ": not all from one side";
    };
    expectRound("at the start");

    // By day nothing reads the points and the ring rests; from half an hour before nightfall it
    // works again. The player goes far inland: within one round of the points (one a frame) they
    // have followed.
    game::PlayerState* clock = game::PlayerState::_instance.Get();
    ASSERT_TRUE(clock);
    const Vector3 far{120, 0, -60};
    const int placed = ring->placements();
    player->SetPosition({far.x, content::IslandHeight(far.x, far.z) + 1.2f, far.z});
    h.Step(count);
    EXPECT_FALSE(ring->Active());
    EXPECT_EQ(ring->placements(), placed) << "the ring moved points by day";
    clock->SetTime(18.6 * 3600 - clock->time());  // 18:36
    ASSERT_TRUE(ring->Active());
    player->SetPosition({far.x, content::IslandHeight(far.x, far.z) + 1.2f, far.z});
    h.Step(count);
    ASSERT_LT(std::hypot(player->Position().x - far.x, player->Position().z - far.z), 2) << "the player stood there";
    expectRound("inland");
    // Through the night it goes on, and it rests again from daybreak.
    for (auto [hour, active] : {std::pair{19.5, true}, std::pair{27.0, true}, std::pair{30.5, false}}) {
        clock->SetTime(std::fmod(hour * 3600 - clock->time() + 86400, 86400));
        h.Step();
        EXPECT_EQ(ring->Active(), active) << "at " << hour << " h";
    }

    // A figure a few steps ahead of the eye is in sight; one behind it is not.
    Transform* eye = Camera::main()->transform();
    Vector3 ahead = eye->Position() + eye->Forward() * 8.0f;
    EXPECT_TRUE(ring->InSight({ahead.x, content::IslandHeight(ahead.x, ahead.z), ahead.z}));
    Vector3 behind = eye->Position() - eye->Forward() * 8.0f;
    EXPECT_FALSE(ring->InSight({behind.x, content::IslandHeight(behind.x, behind.z), behind.z}));
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}

TEST(GameSceneNavigation, TheMeshGoesRoundTrunksAndRocks) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    NavMeshWorld& nav = scene.System<NavMeshWorld>();
    ASSERT_TRUE(nav.HasMesh());
    Vector3 onMesh;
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
