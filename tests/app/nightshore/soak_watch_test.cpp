#include <gtest/gtest.h>

#include <limits>

#include "app/nightshore/SoakWatch.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using nightshore::SoakWatch;

TEST(SoakWatch, CountsErrorLinesAndTransformsGoneNonFiniteOnceADay) {
    test::SceneHarness h;
    Ref<GameObject> drifting;
    h.LoadFixture([&](Scene&) {
        GameObject* root = GameObject::Create("Root");
        drifting = GameObject::Create("Child", root->transform());
    });
    SoakWatch watch;
    Log::Warning("not counted");
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS);
    EXPECT_TRUE(watch.Passed(false));
    EXPECT_EQ(watch.dailyRssMb().size(), 1u);
    EXPECT_GT(watch.dailyRssMb()[0], 0);

    drifting->transform()->SetLocalPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS * 1.5);  // not a day later yet
    EXPECT_EQ(watch.badTransforms(), 0);
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS * 2);
    EXPECT_EQ(watch.badTransforms(), 1);
    EXPECT_FALSE(watch.Passed(false));

    SoakWatch second;
    Log::Error("first fault");
    Log::Exception("second fault");
    EXPECT_EQ(second.errorLines(), 2);
    EXPECT_FALSE(second.Passed(false));
    EXPECT_NE(second.Summary().find("first fault"), std::string::npos);
}
