// The sky and the survival clock tell one story: dusk until nightfall at 19:00, full night from
// then until daybreak at 06:00, and a moon that crosses the night sky instead of standing still.
#include <gtest/gtest.h>

#include <cmath>

#include "content/Scenes.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/player/PlayerState.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

class SkyClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        h.Step();
        state = game::PlayerState::_instance.Get();
        ASSERT_TRUE(state);
        GameObject* sunObject = h.scene().Find("Sun");
        ASSERT_TRUE(sunObject);
        sun = sunObject->GetComponent<Light>();
        ASSERT_TRUE(sun);
    }
    // The lighting at hh:mm, the clock run forward to it.
    RenderSettings::Lighting At(int hour, int minute) {
        double target = hour * 3600.0 + minute * 60.0;
        double delta = target - state->time();
        if (delta < 0) delta += 86400;
        state->SetTime(delta);
        return RenderSettings::FromSun(sun);
    }

    test::SceneHarness h;
    game::PlayerState* state = nullptr;
    Light* sun = nullptr;
};

float AngleBetween(Vector3 a, Vector3 b) {
    return std::acos(std::clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f)) * 57.29578f;
}

}  // namespace

TEST_F(SkyClockTest, DuskLastsUntilNightfallAndTheNightUntilDaybreak) {
    // 18:20 is still dusk (it used to be full night already), and the night deepens towards 19:00
    // without a jump when the clock switches the sun off.
    auto dusk = At(18, 20);
    EXPECT_GT(dusk.daylight, 0.3f);
    EXPECT_LT(dusk.night, 0.5f);
    auto lastMinute = At(18, 59);
    EXPECT_GT(lastMinute.night, 0.95f);
    EXPECT_LT(At(18, 40).night, lastMinute.night);
    auto nightfall = At(19, 1);
    EXPECT_FLOAT_EQ(nightfall.night, 1);
    EXPECT_FLOAT_EQ(nightfall.daylight, 0);
    EXPECT_LT(std::fabs(nightfall.skyColor.b - lastMinute.skyColor.b), 0.05f) << "no jump at nightfall";

    // Daybreak: still night when the sun comes back at 06:00, lightening after, day by 07:00.
    auto beforeDaybreak = At(5, 50);
    auto daybreak = At(6, 1);
    EXPECT_FLOAT_EQ(beforeDaybreak.night, 1);
    EXPECT_GT(daybreak.night, 0.95f) << "the night does not end with a jump at 06:00";
    EXPECT_LT(std::fabs(daybreak.skyColor.b - beforeDaybreak.skyColor.b), 0.05f);
    auto morning = At(6, 30);
    EXPECT_LT(morning.night, daybreak.night);
    EXPECT_GT(morning.daylight, daybreak.daylight);
    EXPECT_GT(At(7, 10).daylight, 0.9f);
}

TEST_F(SkyClockTest, TheMoonCrossesTheNightSky) {
    Vector3 evening = At(20, 0).toMoon, midnight = At(0, 0).toMoon, morning = At(5, 0).toMoon;
    for (Vector3 moon : {evening, midnight, morning}) EXPECT_GT(moon.y, 0.05f) << "the moon is up all night";
    EXPECT_GT(midnight.y, evening.y);
    EXPECT_GT(midnight.y, morning.y);
    EXPECT_GT(AngleBetween(evening, morning), 90) << "it rises on one side and sets on the other";
    // Its light comes from its side of the sky.
    auto night = At(22, 0);
    EXPECT_LT(Vector3::Dot(night.lightDirection, night.toMoon), 0);
}
