// The touch look, the aim ray, the field-of-view switch and the water check in the real game scene,
// and a walk across the island with one finger while another turns the view.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "engine/physics/Physics.h"
#include "game/core/SceneTags.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using game::PlayerCamera;
using game::PlayerMovement;

namespace {

class PlayerCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerCamera::canRota = true;
        PlayerCamera::rotaSpeed = 1;
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step(5);
    }
    void TearDown() override { PlayerCamera::canRota = true; }

    PlayerCamera* look() const { return PlayerCamera::_instance.Get(); }
    Transform* player() const { return PlayerMovement::player->transform(); }
    // Drags finger `id` from `from` by `by` pixels, one frame per 10 pixels.
    void Drag(int id, Vector2 from, Vector2 by) {
        h.TouchDown(id, from);
        h.Step();
        int frames = std::max(1, int(std::max(std::fabs(by.x), std::fabs(by.y)) / 10));
        for (int i = 1; i <= frames; ++i) {
            h.TouchMove(id, from + Vector2{by.x * float(i) / float(frames), by.y * float(i) / float(frames)});
            h.Step();
        }
        h.TouchUp(id, from + by);
        h.Step();
    }
    float CameraPitch() const {  // degrees, positive up
        Vector3 f = look()->transform()->Forward();
        return std::asin(f.y) * Mathf::RAD2DEG;
    }

    test::SceneHarness h;
};

}  // namespace

TEST_F(PlayerCameraTest, DraggingUpLooksUpTenDegreesPerHundredPixelsWithinTheClamps) {
    Drag(1, {1400, 300}, {0, 100});
    EXPECT_NEAR(look()->limitX(), 10, 1e-4f);
    EXPECT_NEAR(CameraPitch(), 10, 1e-3f);
    EXPECT_TRUE(h.Logged("Look finger down: 1"));
    Drag(2, {1600, 100}, {0, 900});  // clear of the quick bar
    EXPECT_EQ(look()->limitX(), 80);
    EXPECT_NEAR(CameraPitch(), 80, 1e-3f);
    PlayerCamera::SetLimitX(30);  // recoil past the limit: clamped at the next frame
    EXPECT_EQ(look()->limitX(), 110);
    h.Step();
    EXPECT_EQ(look()->limitX(), 80);
    Drag(3, {1600, 900}, {0, -2000});  // under the top row of buttons, right of the start hint
    EXPECT_EQ(look()->limitX(), -90);
    // Dragging right turns the player object right (towards +X); the drag is not scaled by time.
    PlayerCamera::rotaSpeed = 2;
    Drag(4, {1000, 500}, {200, 0});
    EXPECT_NEAR(look()->limitY(), 40, 1e-4f);
    EXPECT_NEAR(player()->EulerAngles().y, 40, 1e-3f);
    EXPECT_GT(player()->Forward().x, 0.6f);
}

TEST_F(PlayerCameraTest, WithCanRotaOffTheViewAndRecoilWait) {
    PlayerCamera::canRota = false;
    Quaternion before = look()->transform()->LocalRotation();
    Drag(1, {1400, 300}, {0, 200});
    PlayerCamera::SetLimitX(5);
    h.Step();
    EXPECT_EQ(look()->transform()->LocalRotation(), before);
    PlayerCamera::canRota = true;
    h.Step();
    EXPECT_NEAR(CameraPitch(), 5, 1e-3f);
}

TEST_F(PlayerCameraTest, TouchesOutsideTheRightHalfNeverTurnTheView) {
    Drag(1, {400, 500}, {1200, 300});  // begins on the left, dragged far into the right half
    EXPECT_EQ(look()->limitX(), 0);
    EXPECT_EQ(look()->limitY(), 0);
    h.TouchDown(2, {960, 500});  // exactly half the width: neither look nor joystick
    h.Step();
    EXPECT_EQ(look()->touchID(), -1);
    EXPECT_EQ(PlayerMovement::_instance->touchID(), -1);
    h.TouchMove(2, {1200, 700});
    h.Step();
    EXPECT_EQ(look()->limitY(), 0);
}

TEST_F(PlayerCameraTest, AimRayMeetsTheGroundWithinReachAndNothingBeyond) {
    RaycastHit hit;
    PlayerCamera::SetLimitX(-90);  // straight down: the ground is 1.7 below the eye
    h.Step();
    ASSERT_TRUE(PlayerCamera::Ray(hit, 3));
    EXPECT_TRUE(hit.collider->CompareTag(game::GROUND_TAG));
    EXPECT_NEAR(hit.distance, 1.7f + 0.05f, 0.05f);
    EXPECT_NEAR(look()->lastRay().direction.y, -1, 1e-4f);
    EXPECT_FALSE(PlayerCamera::Ray(hit, 1));
    PlayerCamera::SetLimitX(170);  // up at the sky
    h.Step();
    EXPECT_FALSE(PlayerCamera::Ray(hit, 3));
    EXPECT_FALSE(PlayerCamera::Ray(hit, Physics::INFINITY_DISTANCE));
}

TEST_F(PlayerCameraTest, ReticleHidesOnlyAtTheAimingFieldOfView) {
    GameObject* reticle = look()->reticle.Get();
    ASSERT_NE(reticle, nullptr);
    struct Case {
        float fov;
        bool shown;
    } cases[] = {{40, false}, {40.5f, true}, {60, true}, {40, false}};
    for (const Case& c : cases) {
        PlayerCamera::SetFov(c.fov);
        EXPECT_EQ(look()->playerCamera->fieldOfView, c.fov);
        EXPECT_EQ(reticle->ActiveSelf(), c.shown) << c.fov;
    }
}

TEST_F(PlayerCameraTest, SinkingBelowTheWaterLineEndsTheGame) {
    Vector3 p = player()->Position();
    player()->SetPosition({p.x, -4.5f, p.z});  // camera at -4.5 + 0.7: still above
    h.Step();
    EXPECT_TRUE(PlayerMovement::player->ActiveSelf());
    player()->SetPosition({p.x, -6, p.z});
    h.Step();
    EXPECT_FALSE(PlayerMovement::player->ActiveInHierarchy());
}

TEST_F(PlayerCameraTest, OneFingerWalksAcrossTheIslandWhileAnotherTurnsTheView) {
    Vector3 start = player()->Position();
    h.TouchDown(1, {300, 300});
    h.Step();
    h.TouchMove(1, {300, 200});  // backward: the start looks out to sea, so the island is behind
    h.RunSeconds(10);
    Vector3 mid = player()->Position();
    EXPECT_NEAR(mid.z - start.z, -100, 3);
    EXPECT_NEAR(mid.x, start.x, 0.5f);
    Drag(2, {1200, 500}, {-900, 0});  // a quarter turn to the left, walking on (backward: to +X)
    EXPECT_NEAR(look()->limitY(), -90, 1e-3f);
    Vector3 turned = player()->Position();
    h.RunSeconds(10);
    Vector3 end = player()->Position();
    EXPECT_NEAR(end.x - turned.x, 100, 3);
    EXPECT_NEAR(end.z, turned.z, 0.5f);
    // Over the hills, always on the ground.
    EXPECT_TRUE(PlayerMovement::_instance->isGround());
    EXPECT_NEAR(end.y - 1, content::IslandHeight(end.x, end.z), 0.15f);
    EXPECT_TRUE(PlayerMovement::player->ActiveSelf());
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
