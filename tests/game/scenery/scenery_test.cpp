// The scenery scripts: spinner, yaw randomiser and contact probe.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/physics/BoxCollider.h"
#include "game/scenery/Map.h"
#include "game/scenery/Rotate.h"
#include "game/scenery/Test.h"
#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {
// Builds small scenes in LoadFixture, steps them so the scripts start, then compares rotations,
// log counts and colours with the expected values. The spinner and probe tests take a baseline
// after that first step, so start-up does not count. WrappedDegrees brings angles into one turn
// before they are compared: -90 stays -90 in the inner fmod, becomes 270 after adding 360, and the
// outer fmod keeps it.
float WrappedDegrees(float a) { return std::fmod(std::fmod(a, 360.0f) + 360.0f, 360.0f); }
}  // namespace

TEST(Rotate, TurnsAQuarterIn2Point5SecondsAboutTheVerticalAndStopsWithGameTime) {
    test::SceneHarness h;
    Ref<GameObject> spinner;
    h.LoadFixture([&](Scene&) {
        spinner = GameObject::Create("Spinner");
        spinner->transform()->SetEulerAngles({20, 0, 0});  // tilted: the tilt must stay
        spinner->AddComponent<Rotate>();
    });
    h.Step();  // the first frame starts it (one frame of turning)
    const float start = spinner->transform()->EulerAngles().y;
    // 90 degrees in 2.5 s is 36 degrees a second. The difference is wrapped below because the yaw
    // may pass 360 on the way.
    h.RunSeconds(2.5f);
    Vector3 e = spinner->transform()->EulerAngles();
    EXPECT_NEAR(WrappedDegrees(e.y - start), 90, 0.05f);
    EXPECT_NEAR(e.x, 20, 0.01f);
    EXPECT_NEAR(e.z, 0, 0.01f);

    Time::SetTimeScale(0);
    h.RunSeconds(1);
    EXPECT_NEAR(spinner->transform()->EulerAngles().y, e.y, 1e-4f);
}

TEST(Map, ThreeGivesEveryChildAWholeDegreeYawUpToThreeSixtyAndNoTilt) {
    test::SceneHarness h;
    Ref<Map> map;
    h.LoadFixture([&](Scene&) {
        GameObject* grove = GameObject::Create("Grove");
        for (int i = 0; i < 400; ++i) {
            GameObject* tree = GameObject::Create("Tree", grove->transform());
            // A starting pitch, yaw and roll that are not zero let the upright check prove that
            // Three replaces the whole rotation, not just the yaw.
            tree->transform()->SetEulerAngles({15, 40, 5});
        }
        map = GameObject::Create("Map")->AddComponent<Map>();
        map->threes = grove;
    });
    h.Step(3);
    EXPECT_FLOAT_EQ(map->threes->transform()->GetChild(0)->EulerAngles().x, 15) << "nothing calls it in play";
    map->Three();
    std::set<int> yaws;
    Transform* grove = map->threes->transform();
    for (int i = 0; i < grove->childCount(); ++i) {
        Quaternion q = grove->GetChild(i)->Rotation();
        Vector3 forward = q * Vector3::Forward();
        EXPECT_NEAR((q * Vector3::Up()).y, 1, 1e-5f) << "upright";
        // With x as the first argument, atan2 measures from the forward z axis towards x. Its
        // result runs from -180 to 180, hence the wrap.
        float yaw = WrappedDegrees(std::atan2(forward.x, forward.z) * 57.2957795f);
        float whole = std::round(yaw);
        EXPECT_NEAR(yaw, whole, 1e-3f);
        // A yaw of 359.9999 rounds to 360, which the remainder folds onto 0 so one direction is
        // not counted twice.
        yaws.insert(int(whole) % 360);
    }
    // 400 even draws from 360 yaws hit about 241 different ones on average, so 200 leaves room for
    // chance.
    EXPECT_GT(yaws.size(), 200u) << "spread over the circle";
}

TEST(ContactProbe, LogsEachContactEveryFrameAndTurnsRedOnlyWhileTouching) {
    test::SceneHarness h;
    Ref<GameObject> probe, left;
    h.LoadFixture([&](Scene&) {
        probe = GameObject::Create("Probe");
        probe->AddComponent<game::Test>();
        left = GameObject::Create("Left");
        left->transform()->SetPosition({-0.8f, 0, 0});
        left->AddComponent<BoxCollider>();
        GameObject* right = GameObject::Create("Right");
        right->transform()->SetPosition({0.8f, 0, 0});
        right->AddComponent<BoxCollider>();
    });
    h.Step();
    size_t before = h.logLines().size();
    h.Step(2);
    game::Test* test = probe->GetComponent<game::Test>();
    EXPECT_EQ(test->contacts(), 2);
    EXPECT_EQ(h.logLines().size() - before, 4u) << "two points a frame";
    EXPECT_EQ(test->color(), Color(1, 0, 0, 1));
    EXPECT_TRUE(h.problems().empty()) << "information lines only";

    probe->transform()->SetPosition({0, 10, 0});
    // One frame at the new position passes before the baseline is read, so lines from the old
    // contacts stay out of it.
    h.Step();
    before = h.logLines().size();
    h.Step(2);
    EXPECT_EQ(test->contacts(), 0);
    EXPECT_EQ(h.logLines().size(), before);
    EXPECT_EQ(test->color(), Color(0, 1, 0, 1));
}
