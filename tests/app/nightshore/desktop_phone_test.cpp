// The game in its window as a phone runs it: on an OpenGL ES 3.1 context, and losing its context
// in the background (SDL's render-device reset on return). Needs a display (Xvfb under ctest).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/nightshore/DesktopRunner.h"
#include "engine/gpu/ContextReset.h"
#include "engine/gpu/GlContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"
#include "game/ui/UILeft.h"
#include "tests/support/RenderFixture.h"

using namespace nightshore;
using engine::gpu::GlContext;

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

Picture Read(DesktopRunner& runner) {
    Picture p;
    EXPECT_TRUE(runner.renderer()->ReadPixels(p.rgba, p.width, p.height));
    return p;
}

// Pixels whose largest channel difference is above `tolerance`, as a share of the frame.
double ShareDifferent(const Picture& a, const Picture& b, int tolerance) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 1;
    size_t over = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > tolerance) {
                ++over;
                break;
            }
    return double(over) / double(a.rgba.size() / 4);
}

Options WindowOptions(bool ocean) {
    Options o;
    o.ocean = ocean;
    o.seaSize = 64;  // pinned: the size its first frames' cost would choose depends on the machine's load
    o.mute = true;
    o.skipMenu = true;
    o.width = 480;
    o.height = 270;
    return o;
}

void Push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
}

// The game's frames 1..frames at 1/60 s in a window of the given API, the last one read back.
Picture PlayInWindow(engine::gpu::GlApi api, int frames, bool& es) {
    GlContext::SetPreferredApi(api);
    DesktopRunner runner(WindowOptions(true));  // the sea too: its compute runs on either API
    engine::test::ReleaseHeadlessGl();
    if (!runner.Open(true)) return {};
    es = GlContext::IsES();
    for (int i = 0; i < frames; ++i) EXPECT_TRUE(runner.Frame(1.0 / 60));
    return Read(runner);
}

}  // namespace

// `nightshore --gles` in the window: the same game on an ES 3.1 context draws what the desktop
// context draws, frame for frame at the same seed and frame times.
TEST(DesktopPhone, TheGlesWindowDrawsWhatTheDesktopWindowDraws) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
    bool desktopIsEs = true, esIsEs = false;
    const Picture desktop = PlayInWindow(engine::gpu::GlApi::Desktop, 8, desktopIsEs);
    const Picture es = PlayInWindow(engine::gpu::GlApi::ES, 8, esIsEs);
    GlContext::SetPreferredApi(engine::gpu::GlApi::Desktop);
    ASSERT_FALSE(desktop.rgba.empty()) << "the window opens on this display";
    ASSERT_FALSE(es.rgba.empty()) << "the window opens with OpenGL ES 3.1";
    EXPECT_FALSE(desktopIsEs);
    EXPECT_TRUE(esIsEs) << "the second window's context is OpenGL ES";
    EXPECT_LE(ShareDifferent(desktop, es, 8), 0.001) << "the same picture within a small per-pixel tolerance";
}

// Back from the background with a new context: the paused game (settings sheet open) draws the
// same frame as before it left, and the sheet is still there for the player.
TEST(DesktopPhone, ALostWindowContextIsSurvivedOnReturnFromTheBackground) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
    DesktopRunner runner(WindowOptions(true));  // the sea too: built again at once, in the paused frame
    engine::test::ReleaseHeadlessGl();
    ASSERT_TRUE(runner.Open(true)) << runner.window().failure();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(runner.Frame(1.0 / 60));
    Push(SDL_APP_WILLENTERBACKGROUND);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner.Frame(1.0 / 60));
    ASSERT_TRUE(game::UILeft::IsOpen());
    const Picture before = Read(runner);

    const uint64_t generation = GlContext::Generation();
    const uint64_t resets = engine::gpu::ContextReset::ResetCount();
    ASSERT_TRUE(runner.window().LoseGlContext());
    Push(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(runner.Frame(1.0 / 60));
    EXPECT_GT(GlContext::Generation(), generation) << "the window's new context was adopted";
    EXPECT_EQ(engine::gpu::ContextReset::ResetCount(), resets + 1) << "on SDL's render-device reset";
    EXPECT_TRUE(game::UILeft::IsOpen()) << "back from the background, the game waits for the player";
    const Picture after = Read(runner);
    EXPECT_LE(ShareDifferent(before, after, 2), 0.0) << "the frame after the loss is the frame before";
}
