#include <gtest/gtest.h>

#include <chrono>

#include "content/Scenes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

// The real game scene drawn offscreen at 1280×720: the island, rocks, trees and sea show by day,
// the night is darker and blue but readable, and a frame is fast enough for screenshots.
TEST(WorldVisuals, GameSceneDrawsTheIslandByDayAndAMoonlitNight) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    EXPECT_NE(scene.Find("Island")->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_NE(scene.Find("Sea")->GetComponent<MeshRenderer>(), nullptr);
    int shapes = 0;
    for (auto* mr : scene.FindObjectsOfType<MeshRenderer>()) shapes += mr->gameObject()->Parent() != nullptr;
    EXPECT_GE(shapes, 8) << "rocks and trees have shapes";

    SceneRenderer r;
    ASSERT_TRUE(r.Initialize(nullptr, 1280, 720));
    App::SetFrameRenderer(&r);
    h.Step();  // first frame uploads the meshes
    auto start = std::chrono::steady_clock::now();
    h.Step();
    Frame day;
    ASSERT_TRUE(day.Read(r));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 0.5) << "one 1280x720 frame with read-back";
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r.SavePng(std::string(dir) + "/game_day.png");

    Light* sun = scene.FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    sun->gameObject()->SetActive(false);
    h.Step();
    Frame night;
    ASSERT_TRUE(night.Read(r));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r.SavePng(std::string(dir) + "/game_night.png");
    App::SetFrameRenderer(nullptr);
    r.Shutdown();

    // The lower half (ground and sea) by day is not the sky colour: the island is drawn.
    const uint8_t* skyPx = day.At(640, 715);
    uint8_t sky[3] = {skyPx[0], skyPx[1], skyPx[2]};
    EXPECT_GT(day.ShareDifferentFrom(0, 0, 1280, 300, sky), 0.8);
    double dayMean = day.MeanBrightness(), nightMean = night.MeanBrightness();
    EXPECT_GT(dayMean, 2 * nightMean) << dayMean << " vs " << nightMean;
    EXPECT_GT(nightMean, 8) << "night is not black";
    const uint8_t* nightSky = night.At(640, 715);
    EXPECT_GT(nightSky[2], nightSky[0]) << "a blue night sky";
}
