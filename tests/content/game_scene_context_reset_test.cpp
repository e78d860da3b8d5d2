// The game scene as a phone leaves it in the background: paused, and its GL context lost and
// replaced. The frame on return is the frame before (the island, the sky, the figures, the HUD and
// its font, the simulated sea), and the sea has its waves while the game still stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/game_scene/GameScene.h"
#include "engine/gpu/ContextReset.h"
#include "engine/time/Time.h"
#include "game/ocean/WavesGenerator.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {
struct PausedGame {
    test::SceneHarness h;
    test::ScopedRenderer renderer{480, 270};

    PausedGame(int frames, bool ocean) {
        content::GameSceneSettings::ocean = ocean;  // after the harness's reset; its end puts it back
        h.Register("game", content::BuildGameScene);
        h.Load("game");
        h.Step(frames);
        Time::SetTimeScale(0);  // what going to the background does (the settings sheet opens too)
        h.Step(2);
    }
    ~PausedGame() { Time::SetTimeScale(1); }
    test::Frame Draw() {
        h.Step();
        test::Frame f;
        EXPECT_TRUE(f.Read(*renderer));
        return f;
    }
    void ExpectNoErrorLine() const {
        for (const std::string& line : h.problems())
            EXPECT_EQ(line.rfind("error", 0), std::string::npos) << "no error line: " << line;
    }
};
}  // namespace

TEST(GameSceneContextReset, TheGameDrawsTheSameFrameAfterItsContextIsLost) {
    REQUIRE_GL();
    PausedGame game(3, true);
    ASSERT_TRUE(game.renderer.ok());
    const test::Frame before = game.Draw();
    const uint64_t resets = gpu::ContextReset::ResetCount();
    ASSERT_TRUE(gpu::GlContext::ReplaceHeadless());
    EXPECT_EQ(gpu::ContextReset::ResetCount(), resets + 1);
    const test::Frame after = game.Draw();

    size_t over = 0;
    int largest = 0;
    for (size_t i = 0; i < after.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(after.rgba[i + c]) - int(before.rgba[i + c])));
        largest = std::max(largest, worst);
        over += worst > 2 ? 1 : 0;
    }
    EXPECT_EQ(over, 0u) << "pixels differing by more than 2 (largest " << largest << ")";
    const uint8_t* sky = after.At(after.width / 2, after.height - 5);
    EXPECT_GT(after.ShareDifferentFrom(0, 0, after.width, after.height, sky), 0.3) << "a whole scene, not one colour";
    game.ExpectNoErrorLine();
}

// The sea's cascades exist only on the GPU: the generator builds them again at once, in the paused
// frame, and the water has waves again (heights differ from place to place once a read-back has
// landed) before time runs.
TEST(GameSceneContextReset, TheSeaComesBackWithItsWavesWhilePaused) {
    REQUIRE_GL();
    PausedGame game(4, true);
    auto* sea = game.h.scene().FindObjectOfType<game::WavesGenerator>();
    ASSERT_NE(sea, nullptr);
    const game::WavesCascade* lost = sea->cascade0.get();
    ASSERT_TRUE(gpu::GlContext::ReplaceHeadless());
    EXPECT_NE(sea->cascade0.get(), lost) << "the cascades were built again with the new context";
    game.Draw();  // paused on return: the settings sheet over the scene
    game.h.Step(4);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "still paused";
    std::vector<float> heights;
    for (int i = 0; i < 8; ++i) heights.push_back(sea->GetWaterHeight({float(i) * 7, 0, 300}));
    auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    EXPECT_GT(*high - *low, 0.05f) << "a sea with waves, not a flat or empty copy";
    game.ExpectNoErrorLine();
}
