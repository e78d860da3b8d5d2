// The game controller's state in Input: sticks with their dead zone, buttons pressed this frame,
// and a disconnect that lets go of everything.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(GamepadInput, SticksButtonsAndADisconnect) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {});
    EXPECT_FALSE(Input::gamepadConnected());
    Input::FeedGamepadAxis(GamepadAxis::LeftX, 1);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftX), 0) << "nothing reads while no pad is connected";

    Input::FeedGamepadConnected(true);
    struct Case {
        Vector2 raw;
        float length;
    };
    // A raw length of about 0.18 reads as zero, 0.6 reads as 0.5, and the diagonal's 1.41 is
    // capped at 1. This fits a dead zone of 0.2 with the rest stretched linearly: (0.6 - 0.2) / (1
    // - 0.2) = 0.5.
    for (Case c : {Case{{0.15f, 0.1f}, 0}, Case{{0.6f, 0}, 0.5f}, Case{{0, -1}, 1}, Case{{1, 1}, 1}}) {
        Input::FeedGamepadAxis(GamepadAxis::RightX, c.raw.x);
        Input::FeedGamepadAxis(GamepadAxis::RightY, c.raw.y);
        Vector2 stick = Input::GetGamepadStick(true);
        EXPECT_NEAR(stick.Magnitude(), c.length, 1e-5f) << c.raw.x << ", " << c.raw.y;
        // A positive dot product means the result points the raw way; a stick read as zero has no
        // direction to compare.
        if (c.length > 0) {
            EXPECT_GT(stick.x * c.raw.x + stick.y * c.raw.y, 0) << "the stick keeps its direction";
        }
    }

    Input::FeedGamepadButton(GamepadButton::South, true);
    h.Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::South));
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));
    h.Step();
    EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::South)) << "down for one frame";
    EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::South));
    // A press and release between two frames still counts as a press.
    Input::FeedGamepadButton(GamepadButton::West, true);
    Input::FeedGamepadButton(GamepadButton::West, false);
    h.Step();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::West));

    // Fed before the unplugging, so the zero read after reconnecting shows the old value was
    // dropped and not just hidden meanwhile.
    Input::FeedGamepadAxis(GamepadAxis::RightTrigger, 0.8f);
    Input::FeedGamepadConnected(false);
    h.Step();
    EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::South)) << "an unplugged pad holds nothing down";
    Input::FeedGamepadConnected(true);
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0);
    EXPECT_EQ(Input::GetGamepadStick(true), (Vector2{}));
    // Input is static state and this test opens by expecting no pad, so it ends unplugged.
    Input::FeedGamepadConnected(false);
}
