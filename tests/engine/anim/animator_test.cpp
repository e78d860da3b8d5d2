/*
 * Drives an animator with three hand-built clips through stepped scenes and checks the pose that
 * reaches the transforms. The tests change state by playing one by name, by setting a bool that
 * transitions watch, or by deactivating and reactivating the object. Expected values follow from
 * the clip keys and from 60 steps per second, so a change to a key, a clip length or a blend time
 * means recalculating step counts and bounds. The last test samples clips directly, without a
 * scene.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// A hand pose held while idle, a raised aim pose, and a short kick that settles back into the idle
// pose; the kick also moves a child ("Model/Slide").
AnimatorControllerPtr GunLikeController() {
    auto idle = std::make_shared<PoseClip>("Idle", 1.0f, true);
    idle->AddKey("", 0, {0.3f, -0.3f, 0.5f});
    auto aim = std::make_shared<PoseClip>("Aim", 1.0f, true);
    aim->AddKey("", 0, {0, -0.2f, 0.4f});
    auto kick = std::make_shared<PoseClip>("Fire", 0.1f);
    // The kick's first and last root keys equal the idle pose, so it starts and ends where Idle
    // holds the object.
    kick->AddKey("", 0, {0.3f, -0.3f, 0.5f});
    kick->AddKey("", 0.05f, {0.3f, -0.3f, 0.4f}, {-10, 0, 0});
    kick->AddKey("", 0.1f, {0.3f, -0.3f, 0.5f});
    kick->AddKey("Model/Slide", 0.05f, {0, 0, -0.05f});
    auto c = std::make_shared<AnimatorController>();
    // Fire names Idle as the state to go to once it has played, with a blend of 0.02 s.
    c->AddState("Idle", idle).AddState("Aim", aim).AddState("Fire", kick, "Idle", 0.02f);
    c->AddBool("Aim");
    // The same bool drives both directions: true leads from Idle to Aim, false leads back, each
    // over 0.1 s.
    c->AddTransition("Idle", "Aim", "Aim", true, 0.1f);
    c->AddTransition("Aim", "Idle", "Aim", false, 0.1f);
    return c;
}

struct Fixture {
    test::SceneHarness h;
    Ref<Animator> animator;
    Ref<Transform> slide;

    Fixture() {
        h.LoadFixture([&](Scene&) {
            GameObject* gun = GameObject::Create("gun");
            // The names and nesting must match the clip path "Model/Slide", which is counted from
            // the object holding the animator.
            GameObject* model = GameObject::Create("Model", gun->transform());
            GameObject* s = GameObject::Create("Slide", model->transform());
            // The offset is not zero, so a slide put back to its own pose can be told from one
            // reset to the origin.
            s->transform()->SetLocalPosition({0, 0.02f, 0});
            slide = s->transform();
            animator = gun->AddComponent<Animator>(GunLikeController());
        });
        h.Step();
    }
    Vector3 Position() const { return animator->transform()->LocalPosition(); }
};

}  // namespace

TEST(Animator, DefaultStatePosesTheObjectAndAPlayedKickSettlesBackIntoIt) {
    Fixture fx;
    EXPECT_EQ(fx.animator->CurrentState(), "Idle");
    test::ExpectNear(fx.Position(), Vector3(0.3f, -0.3f, 0.5f), 1e-5f);

    fx.animator->Play("Fire");
    fx.h.Step(3);  // 0.05 s into the kick: pushed back, pitched up, the slide drawn back
    EXPECT_EQ(fx.animator->CurrentState(), "Fire");
    // Idle holds z at 0.5 and the kick's middle key is 0.4, so 0.45 asks for at least half of the
    // push.
    EXPECT_LT(fx.Position().z, 0.45f);
    EXPECT_NEAR(fx.slide->LocalPosition().z, -0.05f, 0.01f);

    // Twelve steps are 0.2 s, well over the 0.05 s left of the kick plus its 0.02 s blend.
    fx.h.Step(12);  // played through: back in Idle, the slide at the pose it had before any clip
    EXPECT_EQ(fx.animator->CurrentState(), "Idle");
    test::ExpectNear(fx.Position(), Vector3(0.3f, -0.3f, 0.5f), 1e-4f);
    test::ExpectNear(fx.slide->LocalPosition(), Vector3(0, 0.02f, 0), 1e-5f);
}

TEST(Animator, BoolParameterSelectsTheAimPoseWithABlendAndBack) {
    Fixture fx;
    fx.animator->SetBool("Aim", true);
    EXPECT_TRUE(fx.animator->GetBool("Aim"));
    fx.h.Step(3);  // halfway through the 0.1 s blend
    EXPECT_EQ(fx.animator->CurrentState(), "Aim");
    // Idle has x at 0.3 and Aim at 0, so a value strictly between the bounds shows a blend, not a
    // jump.
    float midX = fx.Position().x;
    EXPECT_GT(midX, 0.01f);
    EXPECT_LT(midX, 0.29f);
    fx.h.Step(10);
    test::ExpectNear(fx.Position(), Vector3(0, -0.2f, 0.4f), 1e-5f);

    fx.animator->SetBool("Aim", false);
    fx.h.Step(10);
    EXPECT_EQ(fx.animator->CurrentState(), "Idle");
    test::ExpectNear(fx.Position(), Vector3(0.3f, -0.3f, 0.5f), 1e-5f);
}

TEST(Animator, PoseStandsStillAtTimeScaleZeroAndRestartsFromTheDefaultOnReactivation) {
    Fixture fx;
    fx.animator->Play("Fire");
    // Two steps are about 0.033 s, partway through the 0.1 s kick, so a pose that kept moving
    // would show.
    fx.h.Step(2);
    Vector3 frozen = fx.Position();
    Time::SetTimeScale(0);
    fx.h.Step(30);
    EXPECT_EQ(fx.animator->CurrentState(), "Fire");
    test::ExpectNear(fx.Position(), frozen, 1e-6f);
    Time::SetTimeScale(1);

    // No step follows the reactivation, so the default state and its pose must be in place as soon
    // as SetActive returns.
    fx.animator->gameObject()->SetActive(false);
    fx.animator->gameObject()->SetActive(true);
    EXPECT_EQ(fx.animator->CurrentState(), "Idle");
    test::ExpectNear(fx.Position(), Vector3(0.3f, -0.3f, 0.5f), 1e-5f);
}

TEST(Animator, UnknownStateIsReportedAndChangesNothing) {
    Fixture fx;
    // The count would also reveal a restart of Idle, which the state name alone would hide.
    int before = fx.animator->StatesStarted();
    fx.animator->Play("NoSuchState");
    EXPECT_TRUE(fx.h.Logged("no state 'NoSuchState'"));
    EXPECT_EQ(fx.animator->CurrentState(), "Idle");
    EXPECT_EQ(fx.animator->StatesStarted(), before);
}

TEST(PoseClip, SamplesClampAtTheEndsEaseBetweenKeysAndWrapWhenLooping) {
    PoseClip once("once", 1.0f);
    once.AddKey("", 1.0f, {2, 0, 0});
    once.AddKey("", 0.0f, {0, 0, 0});  // out of order on purpose
    EXPECT_FLOAT_EQ(once.Sample(0, -1).position.x, 0);
    EXPECT_FLOAT_EQ(once.Sample(0, 0.5f).position.x, 1);
    EXPECT_LT(once.Sample(0, 0.25f).position.x, 0.5f);  // eased: slower than linear near a key
    EXPECT_FLOAT_EQ(once.Sample(0, 5).position.x, 2);
    PoseClip loop("loop", 1.0f, true);
    loop.AddKey("", 0.0f, {0, 0, 0}).AddKey("", 1.0f, {2, 0, 0});
    // 1.5 s wraps to 0.5 s in the one-second loop, halfway from 0 to 2.
    EXPECT_NEAR(loop.Sample(0, 1.5f).position.x, 1, 1e-5f);
}
