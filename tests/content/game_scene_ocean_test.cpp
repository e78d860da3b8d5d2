#include <gtest/gtest.h>

#include <chrono>

#include "content/game_scene/GameScene.h"
#include "game/ocean/WavesGenerator.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

// The game scene's sea runs every frame headless and answers height queries once a copy lands.
TEST(GameSceneOcean, SeaRunsEveryFrameAndAnswersHeights) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::GameSceneSettings::ocean = true;
    h.Register("game", content::BuildGameScene);
    h.Load("game");
    content::GameSceneSettings::ocean = false;
    auto* sea = h.scene().FindObjectOfType<game::WavesGenerator>();
    ASSERT_NE(sea, nullptr);
    EXPECT_EQ(sea->size, gpu::GlContext::IsSoftwareRenderer() ? 64 : 256);
    const auto start = std::chrono::steady_clock::now();
    const int frames = 4;
    h.Step(frames);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("ocean_ms_per_frame", std::to_string(ms / frames));
    std::printf("game scene frame with the N = %d sea: %.1f ms\n", sea->size, ms / frames);
    EXPECT_NE(sea->GetWaterHeight({10, 0, 10}), 0.0f);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
