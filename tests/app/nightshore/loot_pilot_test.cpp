// The demo's looter in the real game scene, by touch only: it walks to a crate that has come down
// (and back to it after a fight has cut the walk short),
// searches and opens it (the second one with the bonus), drags the spoils into the backpack and one onto the quick bar,
// throws one away over the world, leaves the rest and takes a copy from the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/nightshore/LootPilot.h"
#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "engine/scene/Transform.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/items/BulletItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIInfo.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {
template <class Slots>
int Filled(const Slots& slots) {
    return int(std::count_if(slots.begin(), slots.end(), [](const auto& s) { return bool(s); }));
}

// The game scene one frame in, with its crates and the player.
class LootPilot : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        Scene& scene = h.Load(content::GAME_SCENE);
        h.Step();
        drop = scene.FindObjectOfType<game::Drop>();
        player = game::PlayerMovement::player.Get();
        ASSERT_TRUE(drop && player && !drop->useItems.empty());
    }

    // Brings crate `index` down on land `forward` units ahead of the player and `right` to its right;
    // the others stay up in the sky.
    game::UseItem* BringDown(size_t index, float forward, float right) {
        game::UseItem* crate = drop->useItems[index].Get();
        const Transform& eye = *player->transform();
        const Vector3 at = eye.Position() + eye.Forward() * forward + eye.Right() * right;
        EXPECT_GT(content::IslandHeight(at.x, at.z), 1) << "on land";
        crate->transform()->SetPosition({at.x, content::IslandHeight(at.x, at.z) + 2, at.z});
        return crate;
    }

    // Drives the pilot until the errand it takes up is over; false if it never ends.
    bool Errand(nightshore::LootPilot& pilot) {
        bool began = false;
        for (int frame = 0; frame < 60 * 40; ++frame, t += h.frameSeconds()) {
            const bool driving = pilot.BeforeFrame(t, true);
            began |= driving;
            if (began && !driving) return true;
            h.Step();
        }
        return false;
    }

    test::SceneHarness h;
    game::Drop* drop = nullptr;
    GameObject* player = nullptr;
    double t = 0;  // the pilot's clock, seconds
};
}  // namespace

TEST_F(LootPilot, WalksToALandedCrateAndLootsItByTouchesEndToEnd) {
    ASSERT_GE(drop->useItems.size(), 2u);
    game::UseItem* crate = BringDown(0, 12, 4);
    crate->minCount = crate->maxCount = 4;  // four spoils
    const int bagBefore = Filled(game::UIBackpack::GetBackpackItems());
    const int barBefore = Filled(game::UIQuick::GetQuickItems());

    nightshore::LootPilot pilot;
    // A fight cuts the walk short: the errand is put off, not the crate given up, and it resumes.
    for (int frame = 0; frame < 30; ++frame, t += h.frameSeconds()) {
        pilot.BeforeFrame(t, true);
        h.Step();
    }
    EXPECT_FALSE(pilot.BeforeFrame(t, false));
    h.Step();
    t += h.frameSeconds();
    EXPECT_TRUE(Errand(pilot)) << "the errand did not end";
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
    game::UseItem* second = BringDown(1, 8, 0);
    second->minCount = second->maxCount = 2;
    EXPECT_TRUE(Errand(pilot)) << "the second errand did not end";
    EXPECT_EQ(tally.cratesOpened, 2);
    EXPECT_EQ(tally.bonusOpens, 1);
    EXPECT_EQ(tally.itemsLooted, 4 + 6);
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}

// With the backpack full, rounds for the gun carried are worth a slot that rounds for no gun carried
// take: those are thrown out over the world, one for each stack taken, and nothing else goes.
TEST_F(LootPilot, AFullBackpackMakesRoomForRoundsItsGunFiresByThrowingOutRoundsNoGunFires) {
    game::ItemManager* items = game::ItemManager::instance.Get();
    ASSERT_TRUE(items);
    auto& bag = game::UIBackpack::GetBackpackItems();
    auto* glock = dynamic_cast<game::GunItem*>(bag[0].Get());
    ASSERT_TRUE(glock) << "the starting pistol in the backpack";
    game::Item *fits = nullptr, *misfit = nullptr;
    for (const Ref<game::Item>& entry : items->gunItems)
        if (auto* rounds = dynamic_cast<game::BulletItem*>(entry.Get()))
            (rounds->bulletType == glock->bulletType ? fits : misfit) = rounds;
    ASSERT_TRUE(fits && misfit);
    // Two stacks the pistol cannot fire and walls fill every empty slot.
    int misfits = 0;
    for (int k = 0; k < game::UIBackpack::SLOT_COUNT; ++k)
        if (!bag[size_t(k)]) game::UIBackpack::CreatePush(misfits++ < 2 ? misfit : items->buildItems[0].Get(), k);
    ASSERT_EQ(Filled(bag), game::UIBackpack::SLOT_COUNT);
    // The crate holds two stacks of the pistol's rounds: the gun catalogue it draws from is cut to them.
    const std::vector<Ref<game::Item>> catalogue = items->gunItems;
    items->gunItems = {Ref<game::Item>(fits)};
    game::UseItem* crate = BringDown(0, 12, 4);
    crate->itemType = {game::ItemType::Bullet};
    crate->minCount = crate->maxCount = 2;
    auto kinds = [&](const game::Item* like) {  // in the backpack and on the quick bar
        auto same = [like](const Ref<game::Item>& s) { return s && s->gameObject()->name == like->gameObject()->name; };
        const auto& bar = game::UIQuick::GetQuickItems();
        return int(std::count_if(bag.begin(), bag.end(), same) + std::count_if(bar.begin(), bar.end(), same));
    };
    const int fitsBefore = kinds(fits), wallsBefore = kinds(items->buildItems[0].Get());

    nightshore::LootPilot pilot;
    const bool ended = Errand(pilot);
    items->gunItems = catalogue;
    EXPECT_TRUE(ended) << "the errand did not end";
    const nightshore::LootTally& tally = pilot.tally();
    EXPECT_EQ(tally.cratesOpened, 1);
    EXPECT_EQ(tally.roomMade, 2);
    EXPECT_EQ(tally.itemsLooted, 2);
    EXPECT_EQ(kinds(misfit), 0) << "rounds for no gun carried are still in the backpack";
    EXPECT_EQ(kinds(fits), fitsBefore + 2);
    EXPECT_EQ(kinds(items->buildItems[0].Get()), wallsBefore) << "only dead weight is thrown out";
    for (auto& line : h.problems()) ADD_FAILURE() << line;
}
