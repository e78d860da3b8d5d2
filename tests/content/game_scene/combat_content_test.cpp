// The things in hand in the real game scene: the starting gun and wall taken from the backpack onto
// the quick bar (as a drag would), fired and placed with the fire key, drawn in the first-person pass.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/BuildItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerState.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(GameSceneCombat, StartingGunFiresAndStartingWallIsPlacedWithTheFireKey) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    h.Step(2);
    auto& bag = game::UIBackpack::GetBackpackItems();
    auto* gun = dynamic_cast<game::GunItem*>(bag[0].Get());
    auto* wall = dynamic_cast<game::BuildItem*>(bag[3].Get());
    ASSERT_NE(gun, nullptr) << "the starting loadout's gun";
    ASSERT_NE(wall, nullptr) << "the starting loadout's wall";
    game::UIQuick::Push(gun, 0);
    game::UIQuick::Push(wall, 1);
    game::UIBackpack::Pop(0);
    game::UIBackpack::Pop(3);

    game::UIQuick::SelectItem(0);
    h.Step();
    Camera* camera = game::PlayerCamera::_instance->playerCamera.Get();
    ASSERT_TRUE(camera->firstPersonRoot);
    EXPECT_TRUE(camera->InFirstPersonPass(gun->transform())) << "the gun in hand is drawn in its own pass";
    game::PlayerCamera::SetLimitX(-30);  // at the ground a few metres ahead
    h.Step();
    int shots = game::PlayerState::fireNum;
    h.Key(KeyCode::E, true);
    h.RunSeconds(1);
    h.Key(KeyCode::E, false);
    h.Step();
    EXPECT_GE(game::PlayerState::fireNum - shots, 5);
    bool holeShown = false;
    for (Decal* d : h.scene().FindObjectsOfType<Decal>()) holeShown |= d->gameObject()->ActiveInHierarchy();
    EXPECT_TRUE(holeShown) << "shots at the ground leave holes";

    game::UIQuick::SelectItem(1);
    game::PlayerCamera::SetLimitX(-30);  // looking down within reach
    h.Step(2);
    int built = game::PlayerState::buildNum;
    size_t placed = game::ItemManager::instance->buildItemList.size();
    h.Key(KeyCode::E, true);
    h.Step(2);
    h.Key(KeyCode::E, false);
    h.Step();
    EXPECT_EQ(game::PlayerState::buildNum, built + 1);
    EXPECT_EQ(game::ItemManager::instance->buildItemList.size(), placed + 1);
    for (const std::string& line : h.problems()) EXPECT_EQ(line.rfind("warning", 0), 0u) << line;
}
