// The demo's looter in the real game scene, by touch only: it walks to a crate that has come down
// (and back to it after a fight has cut the walk short),
// searches and opens it (the second one with the bonus), drags the spoils into the backpack and one onto the quick bar,
// throws one away over the world, leaves the rest and takes a copy from the catalogue.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/nightshore/LootPilot.h"
#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "engine/scene/Transform.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIInfo.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {
template <class Slots>
int Filled(const Slots& slots) {
    return int(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return bool(s); }));
}
}  // namespace

TEST(LootPilot, WalksToALandedCrateAndLootsItByTouchesEndToEnd) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    h.Step();
    auto* drop = scene.FindObjectOfType<game::Drop>();
    GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_TRUE(drop && player && drop->useItems.size() >= 2);
    // One crate brought down a short walk ahead of the player; the others stay up in the sky.
    game::UseItem* crate = drop->useItems[0].Get();
    Vector3 at =
        player->transform()->Position() + player->transform()->Forward() * 12.0f + player->transform()->Right() * 4.0f;
    ASSERT_GT(content::IslandHeight(at.x, at.z), 1) << "on land";
    crate->transform()->SetPosition({at.x, content::IslandHeight(at.x, at.z) + 2, at.z});
    crate->minCount = crate->maxCount = 4;  // four spoils
    const int bagBefore = Filled(game::UIBackpack::GetBackpackItems());
    const int barBefore = Filled(game::UIQuick::GetQuickItems());

    nightshore::LootPilot pilot;
    double t = 0;
    // A fight cuts the walk short: the errand is put off, not the crate given up, and it resumes.
    for (int frame = 0; frame < 30; ++frame, t += h.frameSeconds()) {
        pilot.BeforeFrame(t, true);
        h.Step();
    }
    EXPECT_FALSE(pilot.BeforeFrame(t, false));
    h.Step();
    t += h.frameSeconds();
    auto errand = [&] {
        bool began = false;
        for (int frame = 0; frame < 60 * 40; ++frame, t += h.frameSeconds()) {
            bool driving = pilot.BeforeFrame(t, true);
            began |= driving;
            if (began && !driving) return;  // the errand is over
            h.Step();
        }
        ADD_FAILURE() << "the errand did not end";
    };
    errand();
    const nightshore::LootTally& tally = pilot.tally();
    EXPECT_EQ(tally.cratesGivenUp, 0);
    EXPECT_EQ(tally.cratesOpened, 1);
    EXPECT_EQ(tally.itemsLooted, 4) << "every spoil into an empty backpack slot";
    EXPECT_EQ(tally.quickBarMoves, 1);
    EXPECT_EQ(tally.discarded, 1);
    EXPECT_EQ(tally.catalogueFills, 1);
    EXPECT_TRUE(crate->isUse);
    EXPECT_FALSE(crate->gameObject()->ActiveSelf()) << "left: the crate is put away";
    // Four in, one on to the bar, one thrown away, one new from the catalogue.
    EXPECT_EQ(Filled(game::UIBackpack::GetBackpackItems()), bagBefore + 4 - 1 - 1 + 1);
    EXPECT_EQ(Filled(game::UIQuick::GetQuickItems()), barBefore + 1);
    EXPECT_FALSE(game::UIInfo::IsShown()) << "the inventory view is closed again";
    EXPECT_FALSE(game::UICreativeInfo::_instance->gameObject()->ActiveSelf());

    // The next crate is opened with the bonus: two drawn and four more.
    game::UseItem* second = drop->useItems[1].Get();
    at = player->transform()->Position() + player->transform()->Forward() * 8.0f;
    ASSERT_GT(content::IslandHeight(at.x, at.z), 1);
    second->transform()->SetPosition({at.x, content::IslandHeight(at.x, at.z) + 2, at.z});
    second->minCount = second->maxCount = 2;
    errand();
    EXPECT_EQ(tally.cratesOpened, 2);
    EXPECT_EQ(tally.bonusOpens, 1);
    EXPECT_EQ(tally.itemsLooted, 4 + 6);
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
