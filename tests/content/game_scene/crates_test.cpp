// The supply crates of the game scene: listed by the morning drop, sent up to the drop height,
// falling under their chutes with smoke and a flare, and coming to rest on the island's ground
// where the aim ray finds them as loot.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/SceneTags.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UISpoilsInfo.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(GameSceneCrates, TheDropSendsThemUpTheyFallSmokingAndRestOnTheGround) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    h.Step();
    auto* drop = scene.FindObjectOfType<game::Drop>();
    ASSERT_NE(drop, nullptr);
    ASSERT_GE(drop->useItems.size(), 2u);
    for (auto& ref : drop->useItems) {
        ASSERT_TRUE(ref);
        Transform* t = ref->transform();
        EXPECT_GT(t->Position().y, game::Drop::HEIGHT - 5) << "re-armed at the drop height";
        EXPECT_GE(t->Position().x, game::Drop::AREA_MIN);
        EXPECT_LT(t->Position().x, game::Drop::AREA_END);
        EXPECT_TRUE(ref->gameObject()->CompareTag(game::USE_ITEM_TAG));
    }
    h.RunSeconds(2);
    game::UseItem* crate = drop->useItems[0].Get();
    auto* body = crate->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->velocity().y, -5) << "falling";
    EXPECT_LT(crate->transform()->Position().y, game::Drop::HEIGHT - 5);
    auto* smoke = crate->GetComponentInChildren<ParticleSystem>();
    ASSERT_NE(smoke, nullptr);
    EXPECT_GT(smoke->ParticleCount(), 5) << "visible while it falls";

    // Sent down close to the ground on land (the fall itself takes most of a minute): it lands,
    // stays put and the ray from above meets the crate as loot.
    const float x = 0, z = -60, ground = content::IslandHeight(x, z);
    ASSERT_GT(ground, 1) << "a spot on land";
    crate->transform()->SetPosition({x, ground + 6, z});
    h.RunSeconds(5);
    Vector3 rest = crate->transform()->Position();
    EXPECT_NEAR(rest.x, x, 4) << "it may tip down the slope a little, no more";
    EXPECT_NEAR(rest.z, z, 4);
    const float below = content::IslandHeight(rest.x, rest.z);
    EXPECT_GT(rest.y, below - 0.3f) << "not through the ground";
    EXPECT_LT(rest.y, below + 1.2f) << "come down";
    EXPECT_LT(body->velocity().Magnitude(), 0.2f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(rest + Vector3{0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.gameObject(), crate->gameObject());
    EXPECT_TRUE(smoke->IsEmitting()) << "still marked after it lands";
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}

TEST(GameSceneCrates, TheSignalsStopOnceACrateIsEmptiedAndComeBackWithTheMorning) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    h.Step();
    auto* drop = scene.FindObjectOfType<game::Drop>();
    ASSERT_TRUE(drop && !drop->useItems.empty());
    game::UseItem* crate = drop->useItems[0].Get();
    ASSERT_EQ(crate->signals.size(), 3u) << "smoke, flare and beacon";
    auto emitting = [&] {
        int n = 0;
        for (auto& s : crate->signals) n += s && s->IsEmitting();
        return n;
    };
    EXPECT_EQ(emitting(), 3);
    h.RunSeconds(2);  // a plume up

    // Opened with its spoils on show: still worth walking to while something is left in it.
    crate->minCount = crate->maxCount = 2;
    crate->Use();
    crate->GetItem();
    game::UISpoilsInfo::Show(crate);
    h.Step();
    EXPECT_EQ(emitting(), 3) << "two items are still in it";
    game::Item* taken = (*crate->items())[0].Get();
    game::UISpoilsInfo::Pop(0);
    h.Step();
    EXPECT_EQ(emitting(), 3) << "one item is still in it";
    game::UISpoilsInfo::Pop(1);
    h.Step();
    EXPECT_EQ(emitting(), 0) << "emptied: nothing more to signal";
    EXPECT_GT(crate->signals[0]->ParticleCount(), 0) << "the smoke in the air drifts off rather than vanishing";
    taken->Destroy();

    // The morning puts it back in the sky, signalling again.
    drop->Init();
    h.Step();
    EXPECT_FALSE(crate->isUse);
    EXPECT_EQ(emitting(), 3);
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
