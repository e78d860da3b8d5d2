/*
 * Calls RenderSettings::Evaluate for five sun states and compares the results mostly with one
 * another, so the test pins how day, dusk and night relate rather than exact colours.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {
float Brightness(Color c) { return (c.r + c.g + c.b) / 3; }
}  // namespace

TEST(RenderSettings, SkyFollowsTheSunThroughTheDay) {
    // The palette is static state, so a change left by another test in the process would shift
    // these colours.
    RenderSettings::ResetPalette();
    auto at = [](bool on, float elevation) {
        // Direction and colour stay fixed, so only the switch and the elevation can make the
        // results differ.
        return RenderSettings::Evaluate(on, elevation, Vector3(0, -1, 1).Normalized(), Color::White());
    };
    auto noon = at(true, 70), evening = at(true, 3), dusk = at(true, -2), night = at(false, 40), below = at(true, -30);

    EXPECT_GT(noon.skyColor.b, noon.skyColor.r) << "a blue day sky";
    EXPECT_GT(evening.skyColor.r, evening.skyColor.b) << "a warm sky with the sun at the horizon";
    EXPECT_GT(Brightness(noon.lightColor), Brightness(evening.lightColor));
    EXPECT_GT(Brightness(evening.lightColor), Brightness(night.lightColor));
    EXPECT_GT(Brightness(dusk.skyColor), Brightness(night.skyColor));
    EXPECT_FLOAT_EQ(noon.daylight, 1);
    EXPECT_FLOAT_EQ(night.daylight, 0);
    // A sun switched off is night whatever its angle; so is a sun under the horizon.
    EXPECT_EQ(night.skyColor, below.skyColor);
    for (auto& l : {night, below}) {
        EXPECT_GT(l.skyColor.b, l.skyColor.r + 0.05f) << "night is dark blue";
        EXPECT_GT(Brightness(l.skyColor), 0.05f) << "never black";
        EXPECT_GT(Brightness(l.ambientSky) + Brightness(l.lightColor), 0.2f) << "the moon lights the world";
        // For a unit vector, y under -0.5 means light falling from more than 30° above the
        // horizon.
        EXPECT_LT(l.lightDirection.y, -0.5f) << "moonlight comes from above";
        EXPECT_GT(l.fogDensity, noon.fogDensity);
    }
}
