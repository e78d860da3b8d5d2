// Keys, the mouse and a game controller take items in hand and work them in the real game scene.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/GunItem.h"
#include "game/items/ItemKeys.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIInfo.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;
using namespace game;

namespace {
class ItemKeysTest : public testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step();
        auto& bag = UIBackpack::GetBackpackItems();
        // Both items are fetched before the Pop calls take them out of the bag. The indices rely
        // on the starting loadout having a gun at 0 and the walls at 3; the cast gives null for
        // anything but a gun, which the first test asserts against.
        gun = dynamic_cast<GunItem*>(bag[0].Get());
        walls = bag[3].Get();
        UIBackpack::Pop(0);
        UIBackpack::Pop(3);
        // Slots count from 0 and number keys from 1, so slot 2 answers to Alpha3 and slot 5 to
        // Alpha6.
        UIQuick::Push(gun, 2);
        UIQuick::Push(walls, 5);
    }
    // Input is static and would carry a connected controller into the next test. TearDown also
    // runs after a failed assertion.
    void TearDown() override { Input::FeedGamepadConnected(false); }
    test::SceneHarness h;
    test::StaticGuard<bool> keys{ItemKeys::useDesktopKeys, true};
    GunItem* gun = nullptr;
    Item* walls = nullptr;
};
}  // namespace

TEST_F(ItemKeysTest, NumberKeysTheWheelAndTheMouseButtons) {
    ASSERT_NE(gun, nullptr);
    h.PressKey(KeyCode::Alpha3);
    EXPECT_EQ(UIQuick::CurrentItem(), gun);
    // Scrolling by -1 goes on from slot 2 to the empty slot 3, so nothing is in hand, and +1 comes
    // back to the gun.
    Input::FeedScroll({0, -1});
    h.Step();
    EXPECT_EQ(UIQuick::SelectedIndex(), 3) << "the wheel steps one slot";
    EXPECT_EQ(UIQuick::CurrentItem(), nullptr);
    Input::FeedScroll({0, 1});
    h.Step();
    EXPECT_EQ(UIQuick::CurrentItem(), gun);

    int shots = PlayerState::fireNum;
    Input::FeedMouseButton(0, true);
    h.RunSeconds(1);
    Input::FeedMouseButton(0, false);
    h.Step();
    // A range, because shots fall on whole frames and the real spacing can be a little longer than
    // the gun's interval.
    EXPECT_GE(PlayerState::fireNum - shots, 6) << "held, it fires at the gun's own rate";
    EXPECT_LE(PlayerState::fireNum - shots, 8);

    Input::FeedMouseButton(1, true);
    h.Step();
    EXPECT_TRUE(gun->aimAt);
    Input::FeedMouseButton(1, false);
    h.Step();
    EXPECT_FALSE(gun->aimAt) << "aiming lasts while the button is held";

    // The burst above has left the magazine short, so there is something to reload.
    h.PressKey(ItemKeys::RELOAD_KEY);
    EXPECT_TRUE(UIOperation::_instance->replacing());
    h.PressKey(ItemKeys::INVENTORY_KEY);
    EXPECT_TRUE(UIInfo::IsShown());
    h.PressKey(ItemKeys::INVENTORY_KEY);
    EXPECT_FALSE(UIInfo::IsShown());
    h.PressKey(KeyCode::Alpha6);
    EXPECT_EQ(UIQuick::CurrentItem(), walls);
}

TEST_F(ItemKeysTest, AGameControllerInEitherScheme) {
    ItemKeys::useDesktopKeys = false;
    Input::FeedGamepadConnected(true);
    for (int i = 0; i < 3; ++i) {  // right shoulder: slots 0, 1, 2
        // Press and release each get a frame of their own, so that every round of the loop counts
        // as a new press.
        Input::FeedGamepadButton(GamepadButton::RightShoulder, true);
        h.Step();
        Input::FeedGamepadButton(GamepadButton::RightShoulder, false);
        h.Step();
    }
    EXPECT_EQ(UIQuick::CurrentItem(), gun);
    int shots = PlayerState::fireNum;
    Input::FeedGamepadAxis(GamepadAxis::RightTrigger, 1);
    h.RunSeconds(0.5f);
    Input::FeedGamepadAxis(GamepadAxis::RightTrigger, 0);
    h.Step();
    EXPECT_GT(PlayerState::fireNum, shots);
    Input::FeedGamepadAxis(GamepadAxis::LeftTrigger, 1);
    h.Step();
    EXPECT_TRUE(gun->aimAt);
    Input::FeedGamepadAxis(GamepadAxis::LeftTrigger, 0);
    h.Step();
    EXPECT_FALSE(gun->aimAt);

    float yaw = PlayerCamera::_instance->limitY();
    Input::FeedGamepadAxis(GamepadAxis::RightX, 1);
    h.RunSeconds(0.5f);
    Input::FeedGamepadAxis(GamepadAxis::RightX, 0);
    // The axis is held for half a second, so the view must turn by more than 30 in that time, not
    // just react.
    EXPECT_GT(PlayerCamera::_instance->limitY(), yaw + 30) << "the right stick looks";

    Input::FeedGamepadButton(GamepadButton::LeftShoulder, true);
    h.Step();
    EXPECT_EQ(UIQuick::SelectedIndex(), 1);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
