/*
 * Builds SDL events by hand, passes them to SdlInput::HandleEvent and reads the outcome back
 * through Input, so no window or device is needed. Each test of the fixture feeds events first,
 * then calls Frame, then reads: Frame advances the clock and Input, and the events show up as that
 * frame's touches, keys and buttons. Input, SdlInput and Screen are static state shared between
 * tests, so the fixture sets them up before each test and puts them back after it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        SdlInput::Reset();
        // Set explicitly because one test turns it off.
        SdlInput::SetMouseAsTouch(true);
        Screen::SetSize(1000, 500);
    }
    void TearDown() override {
        Input::Reset();
        SdlInput::Reset();
        Screen::SetSize(1280, 720);
    }
    static void Frame() {
        Time::BeginFrame(1.0f / 60);
        Input::NewFrame();
    }
    // SDL gives finger positions as fractions of the window measured from its top left, while
    // mouse events carry whole window points.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SdlInput::HandleEvent(&e);
    }
    static void Button(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        SdlInput::HandleEvent(&e);
    }
    static void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SdlInput::HandleEvent(&e);
    }
    // Only the scancode, the key's place on the keyboard, is filled in; the layout's keycode stays
    // zero, so the mapping cannot lean on it.
    static void Key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.repeat = repeat;
        SdlInput::HandleEvent(&e);
    }
};

TEST_F(SdlInputTest, FingersBecomePixelTouchesWithBottomLeftOriginAndSmallReusedIds) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.2f);
    Finger(SDL_FINGERDOWN, 9002, 0.75f, 0.9f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Ids are handed out from 1 in order of arrival, whatever SDL's own number is: 9001 becomes 1
    // and 9002 becomes 2.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 250);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 400);  // 0.2 from the top of 500 pixels
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 50);

    Finger(SDL_FINGERMOTION, 9001, 0.3f, 0.2f);
    Finger(SDL_FINGERUP, 9002, 0.75f, 0.9f);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // From 0.25 to 0.3 of 1000 pixels is 50.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 50);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    // A new finger takes the lowest free id, as on a phone.
    Finger(SDL_FINGERDOWN, 9003, 0.5f, 0.5f);
    Frame();
    // Still two: the ended finger was listed for one frame only, and leaving freed its id 2 for
    // the new one.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
}

// A window taller than wide letterboxes the game's screen into a band across its middle: touches
// and the mouse land in the band's pixels, and a point on a bar falls outside it.
TEST_F(SdlInputTest, ALetterboxedScreenTakesPointsInItsBand) {
    // The width sets the band's height, 400 * 9 / 16 = 225, and half of the remaining 775 rows,
    // rounded down, lies below it: 387.
    Screen::SetFrame(400, 1000);  // a band 400 x 225 from 387 up
    ASSERT_EQ(Screen::height(), 225);
    ASSERT_EQ(Screen::originY(), 387);
    Finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f);        // the window's middle: the band's middle row
    Finger(SDL_FINGERDOWN, 2, 0.5f, 0.05f);        // on the upper bar
    Button(SDL_MOUSEBUTTONDOWN, 100, 1000 - 387);  // the band's bottom edge, in window points
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 500 - 387);
    // The touch on the bar is reported, not dropped: 50 from the top is 950 up, less 387 gives
    // 563, above the band's 225 rows.
    EXPECT_GT(Input::GetTouch(1).position.y, float(Screen::height()));
    EXPECT_FLOAT_EQ(Input::GetTouch(2).position.x, 100);
    EXPECT_FLOAT_EQ(Input::GetTouch(2).position.y, 0);
}

TEST_F(SdlInputTest, LeftButtonIsFingerZeroWhilePointerIsFree) {
    Button(SDL_MOUSEBUTTONDOWN, 100, 50);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, SdlInput::MOUSE_FINGER_ID);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100);
    // Mouse points are flipped as well: 500 - 50 = 450.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 450);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Motion(160, 50);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 160);

    Button(SDL_MOUSEBUTTONUP, 160, 50);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The ended touch stays listed for one frame so that its last phase can be read, and is gone
    // on the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Moving without the button makes no touch; with mouse-as-touch off, neither does a press.
    Motion(10, 10);
    SdlInput::SetMouseAsTouch(false);
    Button(SDL_MOUSEBUTTONDOWN, 10, 10);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The setting governs only the touch; the button itself is still reported.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, CopiesSdlMakesOfTouchesAndOfTheMouseAreIgnored) {
    // SDL can make mouse events out of touches and touch events out of the mouse, and marks them
    // with these two ids. If they were taken as real, one press would count twice.
    Button(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(SdlInputTest, KeysByPlaceIgnoringRepeatsAndReleasedOnFocusLoss) {
    Key(SDL_KEYDOWN, SDL_SCANCODE_W);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1);
    Key(SDL_KEYDOWN, SDL_SCANCODE_W, /*repeat*/ true);
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W)) << "a key repeat is no new press";
    EXPECT_TRUE(Input::GetKey(KeyCode::W));

    Button(SDL_MOUSEBUTTONDOWN, 100, 50);
    // The press gets a frame of its own, so the mouse finger is already down when focus goes. No
    // key-up or button-up event follows, so the loss of focus alone has to release everything.
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SdlInput::HandleEvent(&focus);
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetMouseButton(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the joystick finger must let go, not hang";
}

TEST(SdlInputKeys, ScancodesMapToOurKeys) {
    struct Case {
        SDL_Scancode sc;
        KeyCode key;
    };
    // SDL numbers the digit 0 after 9, so it is checked apart from 1 and 9. A key with no
    // counterpart here, such as Caps Lock, gives None.
    const Case cases[] = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyFromScancode(c.sc), c.key) << SDL_GetScancodeName(c.sc);
}

}  // namespace
