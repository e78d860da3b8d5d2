#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

namespace {

constexpr int W = 320, H = 180;

// Nothing but a camera and a sun: every pixel is the sky pass.
struct SkyFixture {
    test::SceneHarness h;
    test::ScopedRenderer renderer{W, H};
    Ref<GameObject> sun;
    Ref<Camera> camera;

    SkyFixture() {
        RenderSettings::ResetPalette();
        h.LoadFixture([&](Scene&) {
            GameObject* cam = GameObject::Create("camera");
            camera = cam->AddComponent<Camera>();
            GameObject* s = GameObject::Create("sun");
            s->AddComponent<Light>();
            sun = s;
        });
    }
    // Camera pitched up by `pitch` degrees, looking along `yaw`; the sun `elevation` degrees up
    // in the direction of `sunYaw`.
    Frame Draw(float pitch, float yaw, float elevation, float sunYaw) {
        camera->transform()->SetEulerAngles({-pitch, yaw, 0});
        // The light travels away from where the sun stands.
        sun->transform()->SetEulerAngles({elevation, sunYaw + 180, 0});
        h.Step();
        if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) {
            static int shot = 0;
            renderer->SavePng(std::string(dir) + "/sky_" + std::to_string(shot++) + ".png");
        }
        Frame f;
        EXPECT_TRUE(f.Read(*renderer));
        return f;
    }
    Vector3 ScreenPointOf(Vector3 direction) const {
        return camera->WorldToScreenPoint(camera->transform()->Position() + direction.Normalized() * 500);
    }
};

int Blueness(const uint8_t* p) { return int(p[2]) - int(p[0]); }
int Brightness(const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }

}  // namespace

// A 07:00 sun (13° up, behind the viewer) gives a clear morning: deep blue overhead, a warm pale
// band on the horizon, no grey veil. Facing a sun on the horizon shows its bright disc.
TEST(SkyRender, MorningSkyIsBlueOverheadAndWarmAtTheHorizonWithTheSunDiscTowardsTheSun) {
    REQUIRE_GL();
    SkyFixture fx;
    Frame morning = fx.Draw(0, 0, 13, 180);
    const uint8_t* top = morning.At(W / 2, H - 2);  // 30° up
    const uint8_t* horizon = morning.At(W / 2, H / 2 + 1);
    EXPECT_GT(Blueness(top), 90) << "blue overhead";
    EXPECT_GT(Blueness(top), Blueness(horizon) + 60) << "bluer overhead than at the horizon";
    EXPECT_GE(horizon[0], horizon[2]) << "a warm horizon";
    EXPECT_GT(Brightness(horizon), 180) << "a pale, bright horizon band, not a grey one";

    Frame evening = fx.Draw(0, 0, 2, 0);
    Vector3 sun = fx.ScreenPointOf(
        RenderSettings::Evaluate(true, 2, fx.sun->GetComponent<Light>()->Direction(), Color::White()).toSun);
    ASSERT_GT(sun.z, 0);
    const uint8_t* disc = evening.At(int(sun.x), int(sun.y));
    EXPECT_GT(Brightness(disc), 210) << "the sun's disc";
    EXPECT_GT(disc[0], disc[2]);
    const uint8_t* away = evening.At(10, int(sun.y));  // 25° to the side at the same height
    EXPECT_GT(Brightness(disc), Brightness(away) + 30);
}

// With the sun off the sky is moonlit dark blue with a scatter of stars (a few pixels much brighter
// than the sky around them, not a bright field) and the moon where the moonlight comes from.
TEST(SkyRender, NightSkyIsDarkBlueWithAFewStarsAndTheMoon) {
    REQUIRE_GL();
    SkyFixture fx;
    fx.sun->SetActive(false);
    Frame night = fx.Draw(45, 90, 40, 0);

    std::vector<int> brightness;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) brightness.push_back(Brightness(night.At(x, y)));
    std::vector<int> sorted = brightness;
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    int median = sorted[sorted.size() / 2];
    int stars = int(std::count_if(brightness.begin(), brightness.end(), [&](int b) { return b > median + 60; }));
    EXPECT_GE(stars, 8) << "stars show";
    EXPECT_LT(stars, W * H / 50) << "a few stars, not a bright field";
    const uint8_t* sky = night.At(5, 5);
    EXPECT_GT(Brightness(sky), 6) << "not black";
    EXPECT_GT(Blueness(sky), 12) << "dark blue";

    // Turn towards the moon: a bright disc in a dark sky.
    auto l = RenderSettings::Evaluate(false, 0, Vector3::Down(), Color::Black());
    float moonYaw = std::atan2(l.toMoon.x, l.toMoon.z) * 57.29578f;
    float moonPitch = std::asin(l.toMoon.y) * 57.29578f;
    Frame moonView = fx.Draw(moonPitch, moonYaw, 40, 0);
    const uint8_t* moon = moonView.At(W / 2, H / 2);
    EXPECT_GT(Brightness(moon), 150) << "the moon";
    EXPECT_GT(Brightness(moon), Brightness(moonView.At(W / 2, 5)) + 100);
}

// The sun is a round disc wherever it stands in the view: towards the screen's side the wide
// perspective used to stretch it into an ellipse about 1.3 times wider than tall.
TEST(SkyRender, SunDiscIsRoundInTheMiddleAndTowardsTheSide) {
    REQUIRE_GL();
    SkyFixture fx;
    for (float sunYaw : {0.0f, 40.0f}) {
        Frame f = fx.Draw(20, 0, 20, sunYaw);
        Vector3 sun = fx.ScreenPointOf(
            RenderSettings::Evaluate(true, 20, fx.sun->GetComponent<Light>()->Direction(), Color::White()).toSun);
        ASSERT_GT(sun.z, 0);
        const int cx = int(std::lround(sun.x)), cy = int(std::lround(sun.y));
        ASSERT_TRUE(cx > 10 && cx < W - 10 && cy > 10 && cy < H - 10) << "the sun is in view: " << cx << ", " << cy;
        auto disc = [&](int x, int y) { return x >= 0 && y >= 0 && x < W && y < H && Brightness(f.At(x, y)) > 235; };
        ASSERT_TRUE(disc(cx, cy));
        int left = cx, right = cx, bottom = cy, top = cy;
        while (disc(left - 1, cy)) --left;
        while (disc(right + 1, cy)) ++right;
        while (disc(cx, bottom - 1)) --bottom;
        while (disc(cx, top + 1)) ++top;
        const int width = right - left + 1, height = top - bottom + 1;
        EXPECT_GE(height, 6) << "sun yaw " << sunYaw;
        EXPECT_LE(std::abs(width - height), 1) << "sun yaw " << sunYaw << ": " << width << " x " << height << " pixels";
    }
}
