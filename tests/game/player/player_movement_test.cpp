// The joystick, gravity and jump driven by scripted touches in the real game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using game::PlayerMovement;

namespace {

// A sixtieth of a second, as the numbers below show: 30 frames at speed 10 cover 5 units.
constexpr float DT = test::SceneHarness::DEFAULT_FRAME_SECONDS;

// GoogleTest makes a new fixture for each test, but the static fields of PlayerMovement outlive
// it, so they are set again before the scene loads.
class PlayerMovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed;
        PlayerMovement::useKeyboard = false;
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step(10);  // settle onto the ground
        // A fatal failure here keeps the test body from running on a player that is still falling.
        ASSERT_TRUE(movement()->isGround());
    }
    void TearDown() override { PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed; }

    PlayerMovement* movement() const { return PlayerMovement::_instance.Get(); }
    Transform* player() const { return PlayerMovement::player->transform(); }
    // Drops the height, so slopes and gravity do not count as distance walked.
    Vector3 Flat(Vector3 v) const { return {v.x, 0, v.z}; }
    // Moves the player without touching its velocity; isGround is only looked at again after a
    // step.
    void Lift(float height) {
        Vector3 p = player()->Position();
        player()->SetPosition({p.x, p.y + height, p.z});
    }

    test::SceneHarness h;
};

}  // namespace

TEST_F(PlayerMovementTest, JoystickIsTakenByLeftHalfTouchDownsOnlyAndFreedByItsFingerLifting) {
    h.TouchDown(1, {1500, 300});  // right half: the look finger, not the joystick
    h.Step();
    EXPECT_EQ(movement()->touchID(), -1);
    // With a width of 1920, both halves must exclude their shared edge.
    h.TouchDown(2, {960, 300});  // exactly half the width: neither half
    h.Step();
    EXPECT_EQ(movement()->touchID(), -1);
    h.TouchDown(3, {400, 300});
    h.Step();
    EXPECT_EQ(movement()->touchID(), 3);
    EXPECT_TRUE(h.Logged("Joystick finger down: 3"));

    // A second left-half finger takes over at once and re-anchors; a touch after it in the list is
    // not examined that frame, so its touch-down is never seen.
    h.TouchMove(3, {400, 400});
    h.TouchDown(4, {200, 200});
    h.TouchDown(5, {300, 300});
    h.Step();
    EXPECT_EQ(movement()->touchID(), 4);
    h.Step();
    EXPECT_EQ(movement()->touchID(), 4);
    h.TouchUp(5, {300, 300});  // not the joystick finger
    h.Step();
    EXPECT_EQ(movement()->touchID(), 4);
    // Finger 3 is still down, yet the joystick becomes free: control does not fall back to an
    // earlier finger.
    h.TouchUp(4, {200, 200});
    h.Step();
    EXPECT_EQ(movement()->touchID(), -1);
    // A cancelled touch keeps the joystick held.
    h.TouchDown(6, {300, 300});
    h.Step();
    Input::FeedTouchCancel(6);
    h.Step();
    EXPECT_EQ(movement()->touchID(), 6);
}

// The offset gives only a direction. One pixel and 300 pixels both cover 10 * 30 / 60 = 5 units,
// and the diagonal covers 5 as well, not 7.07.
TEST_F(PlayerMovementTest, AnyOffsetFromTheTouchDownPointWalksAtFullSpeed) {
    struct Case {
        Vector2 offset;  // pixels from the touch-down point
        float moveSpeed;
        Vector3 direction;  // expected, at yaw 0
        float distance;     // after 30 frames
    } cases[] = {
        {{0, 0}, 10, {0, 0, 0}, 0},   {{1, 0}, 10, {1, 0, 0}, 5},
        {{0, 300}, 10, {0, 0, 1}, 5}, {{-40, -40}, 10, Vector3{-1, 0, -1}.Normalized(), 5},
        {{0, 1}, 5, {0, 0, 1}, 2.5f},  // aiming halves the speed
    };
    int finger = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.offset.x) + "," + std::to_string(c.offset.y));
        PlayerMovement::moveSpeed = c.moveSpeed;
        Vector2 down{500, 500};
        h.TouchDown(finger, down);
        // The touch-down needs a frame of its own to become the anchor before the finger moves
        // away from it.
        h.Step();
        h.TouchMove(finger, down + c.offset);
        Vector3 start = player()->Position();
        h.Step(30);
        Vector3 moved = Flat(player()->Position() - start);
        // Allows 3 percent, plus a small constant so the case without an offset does not demand an
        // exact zero.
        EXPECT_NEAR(moved.Magnitude(), c.distance, c.distance * 0.03f + 1e-3f);
        if (c.distance > 0) {
            EXPECT_GT(Vector3::Dot(moved.Normalized(), c.direction), 0.999f);
        }
        // Lifting and stepping frees the joystick before the next case anchors a new finger.
        h.TouchUp(finger, down + c.offset);
        h.Step();
        ++finger;
    }
}

TEST_F(PlayerMovementTest, FallingGainsTwentyUnitsPerSecondEachSecondAndGroundResetsToMinusTwo) {
    // Grounded: every frame sets -2 before gravity is added.
    EXPECT_NEAR(movement()->velocity().y, -2 - 20 * DT, 1e-4f);
    // High enough that the player is still falling after the 61 frames measured here; at 20 units
    // per second squared the drop takes about 4.4 s, so the later 5 s see the landing.
    Lift(200);
    h.Step();
    float first = movement()->velocity().y;
    EXPECT_FALSE(movement()->isGround());
    h.Step(60);
    EXPECT_NEAR(movement()->velocity().y - first, -20, 1e-3f);
    EXPECT_EQ(movement()->velocity().x, 0);
    EXPECT_EQ(movement()->velocity().z, 0);
    h.RunSeconds(5);  // landed
    EXPECT_TRUE(movement()->isGround());
    EXPECT_NEAR(movement()->velocity().y, -2 - 20 * DT, 1e-4f);
    Vector3 p = player()->Position();
    // The player's position is about 1 above the ground it stands on.
    EXPECT_NEAR(p.y - 1, content::IslandHeight(p.x, p.z), 0.2f);
}

TEST_F(PlayerMovementTest, JumpNeedsNoGroundSoASecondPressInTheAirJumpsAgain) {
    // About 6.32, the speed that rises 40 / (2 * 20) = 1 unit against this gravity. One frame
    // later 0.33 is already gone.
    const float jumpSpeed = std::sqrt(40.0f);
    PlayerMovement::Jump();
    h.Step();
    EXPECT_NEAR(movement()->velocity().y, jumpSpeed - 20 * DT, 1e-4f);
    h.Step(10);
    float heightAfterFirst = player()->Position().y;
    EXPECT_FALSE(movement()->isGround());
    // Still rising at about 2.7 here. The press replaces that speed instead of adding to it, so
    // the same value is expected as after the first jump.
    PlayerMovement::Jump();
    h.Step();
    EXPECT_NEAR(movement()->velocity().y, jumpSpeed - 20 * DT, 1e-4f);
    h.Step(10);
    EXPECT_GT(player()->Position().y, heightAfterFirst + 0.5f);
}

TEST_F(PlayerMovementTest, NothingMovesWhileTimeStands) {
    h.TouchDown(1, {500, 500});
    h.Step();
    h.TouchMove(1, {500, 600});
    // In the air with the joystick pushed, both gravity and walking would change the position if
    // time ran.
    Lift(5);
    Time::SetTimeScale(0);
    Vector3 start = player()->Position();
    h.Step(30);
    Time::SetTimeScale(1);
    EXPECT_EQ(player()->Position(), start);
}

TEST_F(PlayerMovementTest, KeyboardVariantWalksWithTheAxesAndJumpsOnlyFromTheGround) {
    PlayerMovement::useKeyboard = true;
    Vector3 start = player()->Position();
    h.Key(KeyCode::W, true);
    h.Step(30);
    h.Key(KeyCode::W, false);
    EXPECT_NEAR(Flat(player()->Position() - start).z, 5, 0.15f);
    h.Key(KeyCode::Space, true);
    h.Step();
    // Released so that the press in the air is a new one and not a key still held.
    h.Key(KeyCode::Space, false);
    EXPECT_GT(movement()->velocity().y, 5);
    h.Step(5);
    h.Key(KeyCode::Space, true);  // in the air: no second jump
    h.Step();
    // Six frames of gravity take 2 off 6.32, leaving about 4.32 at most; a second jump would read
    // about 6.
    EXPECT_LT(movement()->velocity().y, std::sqrt(40.0f) - 6 * 20 * DT + 1e-3f);
    PlayerMovement::useKeyboard = false;
}
