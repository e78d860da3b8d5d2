/*
 * Runs the game in a real window and feeds it through SDL's own event queue, so that polling,
 * input mapping and the game's reaction are tested together. A test queues events, steps the
 * runner by frames of 1/60 s and then reads game state: the player's transform, the settings
 * sheet, the touches, the active scene. Nothing queued takes effect until a frame runs, so the
 * order of pushes and frames is part of what a case checks. The base fixture opens the window, and
 * two derived ones only set a flag before it does so.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/nightshore/DesktopRunner.h"
#include "app/nightshore/RunReport.h"
#include "content/Scenes.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/LogGUI.h"
#include "game/ui/UILeft.h"
#include "tests/support/RenderFixture.h"

using namespace nightshore;

namespace {

// Needs a display: scripts/test runs the suite under Xvfb when there is none.
class DesktopRunnerTest : public ::testing::Test {
protected:
    // Reads startInMenu and desktopControls, so a derived fixture has to set them before calling
    // this. A skip or a failed ASSERT here keeps the test body from running, which is why the
    // bodies use runner without checking it.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
        Options o;
        o.mute = true;
        o.ocean = false;  // these tests are about the window and its input; the sea has its own
        o.skipMenu = !startInMenu;
        o.desktopControls = desktopControls;
        o.width = 640;
        o.height = 360;
        runner = std::make_unique<DesktopRunner>(o);
        engine::test::ReleaseHeadlessGl();
        ASSERT_TRUE(runner->Open()) << "the window should open on this display: " << runner->window().failure();
    }
    void TearDown() override { runner.reset(); }

    // Pushes a real SDL mouse event into SDL's queue; the runner's next frame polls it.
    void PushMouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        Uint32 id = SDL_GetWindowID(static_cast<SDL_Window*>(runner->window().sdlWindow()));
        // Motion and button data share storage in the SDL_Event union, so only the member that
        // matches the type is filled. The motion carries the left-button mask because it stands
        // for a drag, with the button still down.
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
    bool startInMenu = false;
    bool desktopControls = false;
};

class DesktopControlsTest : public DesktopRunnerTest {
protected:
    void SetUp() override {
        desktopControls = true;
        DesktopRunnerTest::SetUp();
    }
};

TEST_F(DesktopControlsTest, WKeyWalksForwardAndTheMouseTurnsTheView) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(runner->pointerLocked());
    engine::Transform* player = game::PlayerMovement::player->transform();
    engine::Vector3 start = player->Position();
    engine::Vector3 forward = player->Forward();

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    key.key.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    // A single key-down holds W until the key-up below. 30 frames of 1/60 s are 0.5 s, which at 10
    // units/s makes 5 units; asking for more than 2.5 leaves room for a slower start.
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::Vector3 moved = player->Position() - start;
    EXPECT_GT(engine::Vector3::Dot(moved, forward), 2.5f) << "half a second at 10 units/s, forward";

    // 300 pixels of mouse to the right: 30 degrees of yaw to the right.
    engine::Vector3 before = player->Forward();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(runner->window().sdlWindow()));
    // Only the relative motion is set, since a locked pointer has no useful position. The expected
    // 30 degrees mean 0.1 degree per pixel.
    motion.motion.xrel = 300;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::Vector3 after = player->Forward();
    // For unit vectors the dot product is the cosine of the angle. Rounding can push it just past
    // 1, where acos returns NaN, hence the clamp; 57.29578 turns radians into degrees.
    float turned = std::acos(std::clamp(engine::Vector3::Dot(before, after), -1.0f, 1.0f)) * 57.29578f;
    EXPECT_NEAR(turned, 30, 1);
    // acos gives the size of the turn but not its side, so the cross product decides it: from
    // forward (0,0,1) to (1,0,0) its y is 1*1 - 0*0 = 1, a right turn.
    EXPECT_GT(engine::Vector3::Cross(before, after).y, 0) << "turned right (clockwise seen from above)";
    EXPECT_EQ(engine::Input::touchCount(), 0) << "while the pointer is locked the mouse is no finger";
}

TEST_F(DesktopControlsTest, EscPausesWithThePointerFreeAndALostFocusPausesToo) {
    // Queues a whole tap, press and release, with no frame between them.
    auto pushKey = [](SDL_Scancode code) {
        SDL_Event key{};
        key.type = SDL_KEYDOWN;
        key.key.keysym.scancode = code;
        key.key.state = SDL_PRESSED;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
        key.type = SDL_KEYUP;
        key.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    ASSERT_TRUE(runner->pointerLocked());
    pushKey(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(game::UILeft::IsOpen());
    EXPECT_FALSE(runner->pointerLocked()) << "the sheet's sliders want the pointer";
    pushKey(SDL_SCANCODE_ESCAPE);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_FALSE(game::UILeft::IsOpen());
    EXPECT_TRUE(runner->pointerLocked());

    // Lost and regained focus are queued back to back, before a frame runs. The pause therefore
    // has to come from the loss itself and must outlast the regain, which on its own does not
    // resume play.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(runner->window().sdlWindow()));
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    ASSERT_EQ(SDL_PushEvent(&focus), 1);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(game::UILeft::IsOpen()) << "back in focus, the game waits for the player";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

// A phone taking a call: SDL's background events pause the game (the settings sheet is up on
// return), hold the sound and drop plays made meanwhile, and the sound resumes on return.
TEST_F(DesktopRunnerTest, GoingToTheBackgroundPausesTheGameAndHoldsTheSound) {
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    ASSERT_FALSE(engine::Audio::paused());
    push(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(game::UILeft::IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(engine::Audio::paused());
    auto clip = engine::AudioClip::Create("beep", std::vector<float>(480, 0.5f), 48000);
    engine::GameObject* speaker = engine::GameObject::Create("Speaker");
    auto* source = speaker->AddComponent<engine::AudioSource>();
    engine::RecordingAudioBackend* recorder = engine::Audio::Recorder();
    ASSERT_NE(recorder, nullptr);
    source->PlayOneShot(clip);
    EXPECT_EQ(recorder->CountOf("beep"), 0) << "nothing sounds in the background";
    push(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_FALSE(engine::Audio::paused());
    source->PlayOneShot(clip);
    // One and not two: the play made in the background was dropped, not kept back for the return.
    EXPECT_EQ(recorder->CountOf("beep"), 1);
    EXPECT_TRUE(game::UILeft::IsOpen()) << "back from the background, the game waits for the player";
}

TEST_F(DesktopRunnerTest, CtrlShiftCIsTheShakeThatOpensTheLogConsole) {
    auto push = [](Uint32 type, SDL_Scancode code) {
        SDL_Event key{};
        key.type = type;
        key.key.keysym.scancode = code;
        key.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&key), 1);
    };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    game::LogGUI* console = engine::App::ActiveScene()->FindObjectOfType<game::LogGUI>();
    ASSERT_NE(console, nullptr);
    // The chord is built up one part at a time, with no key released in between. Shift and C come
    // first to show that they do nothing without Ctrl, then Ctrl joins the two still held and the
    // console opens.
    push(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT);
    push(SDL_KEYDOWN, SDL_SCANCODE_C);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_FALSE(console->visible) << "Shift+C alone is no shake";
    push(SDL_KEYDOWN, SDL_SCANCODE_LCTRL);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(console->visible);
    // The shake is held up by the keys, so after their release the simulated acceleration has to
    // drop under the console's threshold again.
    for (SDL_Scancode code : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_C}) push(SDL_KEYUP, code);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_LT(engine::Input::acceleration().SqrMagnitude(), console->shakeAcceleration)
        << "the device lies still again";
}

class DesktopMenuTest : public DesktopRunnerTest {
protected:
    void SetUp() override {
        startInMenu = true;
        DesktopRunnerTest::SetUp();
    }
};

TEST_F(DesktopMenuTest, StartsInTheMenuAndAClickOnStartBeginsTheGame) {
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    ASSERT_EQ(engine::App::ActiveScene()->name(), content::MENU_SCENE);
    engine::GameObject* start = engine::App::ActiveScene()->Find("Start");
    ASSERT_TRUE(start);
    auto* rect = start->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(rect);
    engine::Rect r = rect->GetScreenRect();
    // Screen pixels (bottom-left origin) to window points (top-left origin).
    float scale = 640.0f / float(engine::Screen::width());
    int x = int((r.x + r.width / 2) * scale);
    int y = int((float(engine::Screen::height()) - (r.y + r.height / 2)) * scale);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    // No frame follows here: the loop's first one polls this release, which completes the click.
    // The limit of 20 frames turns a load that never ends into a failed check instead of a hang.
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    // The load runs a step a frame behind the bar: the game follows once they have all run.
    for (int i = 0; i < 20 && engine::App::ActiveScene()->name() != content::GAME_SCENE; ++i)
        ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_EQ(engine::App::ActiveScene()->name(), content::GAME_SCENE);
}

TEST_F(DesktopRunnerTest, WindowOpensWithTheGameAndItsDrawableSize) {
    EXPECT_EQ(engine::Screen::width(), runner->window().drawableWidth());
    EXPECT_EQ(engine::Screen::height(), runner->window().drawableHeight());
    // A high-density display can have more drawable pixels than the 640 window points, so this is
    // a lower bound.
    EXPECT_GE(engine::Screen::width(), 640);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_TRUE(game::PlayerMovement::player) << "the game scene is running";
    // The window's frame is the island by day: neither empty nor black.
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(runner->renderer()->ReadPixels(rgba, w, h));
    EXPECT_EQ(w, engine::Screen::width());
    EXPECT_GT(nightshore::MeanBrightness(rgba), 0.2f);
    if (const char* out = std::getenv("NIGHTSHORE_WINDOW_PNG")) runner->renderer()->SavePng(out);
}

TEST_F(DesktopRunnerTest, MousePressOnTheLeftHalfIsATouchThatWalksThePlayer) {
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_TRUE(player);
    engine::Vector3 start = player->transform()->Position();

    testing::internal::CaptureStderr();
    PushMouse(SDL_MOUSEBUTTONDOWN, 160, 200);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a touch writes nothing to the terminal without --verbose";
    ASSERT_EQ(engine::Input::touchCount(), 1);
    engine::Touch t = engine::Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, engine::TouchPhase::Began);
    // The window's 640 by 360 points are scaled to drawable pixels and y is flipped: 200 of 360
    // from the top is 1 - 0.556 = 0.444 of the height from the bottom, so 160 on a 360-pixel-high
    // drawable.
    EXPECT_NEAR(t.position.x, 160.0f * float(engine::Screen::width()) / 640.0f, 1.0f);
    EXPECT_NEAR(t.position.y, float(engine::Screen::height()) * (1 - 200.0f / 360.0f), 1.0f);

    // Drag up: the joystick's forward.
    PushMouse(SDL_MOUSEMOTION, 160, 120);
    // One motion event, 80 points up from the press, and the finger stays there for 60 frames or 1
    // s. Full speed would give 10 units, so the check for more than 3 leaves a wide margin.
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(runner->Frame(1.0 / 60));
    engine::Vector3 end = player->transform()->Position();
    // Height is left out so that rising or falling ground does not count as walking.
    engine::Vector3 walked{end.x - start.x, 0, end.z - start.z};
    EXPECT_GT(walked.Magnitude(), 3.0f) << "one second of joystick at 10 units/s";
    PushMouse(SDL_MOUSEBUTTONUP, 160, 120);
    ASSERT_TRUE(runner->Frame(1.0 / 60));
}

}  // namespace
