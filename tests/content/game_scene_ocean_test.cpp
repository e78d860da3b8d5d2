/*
 * Builds the game scene with its sea switched on, steps it frame by frame and judges the water by
 * sampled heights, with no reference image. Two samples of one grid are compared: the spread
 * within the first shows waves, and the change between them shows motion. The frames stepped
 * before the first sample also give a height copy time to land. The last checks look at the
 * drawing side, where the ocean surface must be bound to this generator and the flat sheet must be
 * gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/game_scene/GameScene.h"
#include "game/ocean/OceanGeometry.h"
#include "game/ocean/WavesGenerator.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;

// The game scene's sea runs every frame headless and answers height queries once a copy lands: a
// surface with waves (heights differ from place to place, within a few units of the still sea),
// which moves from frame to frame.
TEST(GameSceneOcean, SeaRunsEveryFrameAndAnswersHeights) {
    REQUIRE_GL();
    test::SceneHarness h;
    // Switched on before Load, because the scene builder runs there. The guard is declared after
    // the harness, so it is also destroyed before it.
    test::StaticGuard ocean(content::GameSceneSettings::ocean, true);
    h.Register("game", content::BuildGameScene);
    h.Load("game");
    auto* sea = h.scene().FindObjectOfType<game::WavesGenerator>();
    ASSERT_NE(sea, nullptr);
    ASSERT_TRUE(sea->adaptWorkload);
    EXPECT_FALSE(sea->workload.Measuring())
        << "the load measured what the device affords: play starts at the size kept";
    const auto start = std::chrono::steady_clock::now();
    const int frames = 4;
    h.Step(frames);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The frame time is recorded and printed but not asserted, so a slow machine does not fail the
    // test.
    RecordProperty("ocean_ms_per_frame", std::to_string(ms / frames));
    std::printf("game scene frame with the N = %d sea: %.1f ms\n", sea->size, ms / frames);

    // An 8 × 8 grid, 7 units apart, off the island's north shore.
    auto heights = [&] {
        std::vector<float> out;
        for (int i = 0; i < 8; ++i)
            for (int k = 0; k < 8; ++k) out.push_back(sea->GetWaterHeight({float(i) * 7, 0, 440 + float(k) * 7}));
        return out;
    };
    std::vector<float> now = heights();
    auto [low, high] = std::minmax_element(now.begin(), now.end());
    EXPECT_GT(*high - *low, 0.05f) << "a sea with waves, not a flat or empty copy";
    EXPECT_GT(*low, -6.0f);
    EXPECT_LT(*high, 6.0f) << "heights within a few units of the still sea";
    h.Step(30);
    std::vector<float> later = heights();
    float moved = 0;
    // Both samples list the points in the same order, so index i is one place at two times. The
    // largest change counts, so a point that happens to stand still does no harm.
    for (size_t i = 0; i < now.size(); ++i) moved = std::max(moved, std::fabs(later[i] - now[i]));
    EXPECT_GT(moved, 0.01f) << "the surface moves: the copy follows the simulation";
    EXPECT_GE(sea->size, game::SeaWorkload::MIN_SIZE);
    EXPECT_EQ(sea->cascade0->Displacement()->width(), sea->size) << "cascades of the size chosen";
    auto* surface = h.scene().FindObjectOfType<game::OceanGeometry>();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->wavesGenerator.Get(), sea);
    EXPECT_EQ(surface->rings.size(), size_t(surface->clipLevels)) << "the simulated sea is drawn";
    EXPECT_EQ(h.scene().Find("Sea"), nullptr) << "and the flat sheet is put away";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
