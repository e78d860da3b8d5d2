#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/nightshore/DesktopRunner.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerMovement.h"

using namespace nightshore;

namespace {

// Needs a display: scripts/test runs the suite under Xvfb when there is none.
class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
        Options o;
        o.mute = true;
        o.width = 640;
        o.height = 360;
        runner = std::make_unique<DesktopRunner>(o);
        ASSERT_TRUE(runner->Open()) << "the window should open on this display";
    }
    void TearDown() override { runner.reset(); }

    // Pushes a real SDL mouse event into SDL's queue; the runner's next frame polls it.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(runner->window().sdlWindow()));
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = id;
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.windowID = id;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    std::unique_ptr<DesktopRunner> runner;
};

TEST_F(DesktopRunnerTest, WindowOpensWithTheGameAndItsDrawableSize) {
    EXPECT_EQ(engine::Screen::width(), runner->window().drawableWidth());
    EXPECT_EQ(engine::Screen::height(), runner->window().drawableHeight());
    EXPECT_GE(engine::Screen::width(), 640);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(game::PlayerMovement::player) << "the game scene is running";
}

TEST_F(DesktopRunnerTest, MousePressOnTheLeftHalfIsATouchThatWalksThePlayer) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_TRUE(player);
    engine::Vector3 start = player->transform()->Position();

    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 200);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    ASSERT_EQ(engine::Input::touchCount(), 1);
    engine::Touch t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 160.0f * float(engine::Screen::width()) / 640.0f, 1.0f);
    EXPECT_NEAR(t.position.y, float(engine::Screen::height()) * (1 - 200.0f / 360.0f), 1.0f);

    // Drag up: the joystick's forward.
    PushMouse(SDL_MOUSEMOTION, 160, 120);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::Vector3 end = player->transform()->Position();
    engine::Vector3 walked{end.x - start.x, 0, end.z - start.z};
    EXPECT_GT(walked.Magnitude(), 3.0f) << "one second of joystick at 10 units/s";
    PushMouse(SDL_MOUSEBUTTONUP, 160, 120);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
}

}  // namespace
