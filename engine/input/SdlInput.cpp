// SDL stays in this file. Touch coordinates come normalised to the window (0..1, y down); mouse
// coordinates in window points, which differ from drawable pixels on high-density displays.
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/screen/Screen.h"

namespace engine {

// Turns SDL events into calls on Input, converting SDL's codes, ranges and coordinates on the way.
// HandleEvent is the entry point: it drops SDL's synthetic copies of touches and mouse actions,
// translates the rest with the small helpers and feeds the result. Held keys, mouse buttons and
// fingers are remembered in static state, so that ReleaseAll can feed the matching releases and
// Reset can forget them silently. One game controller is open at a time, and its events are
// matched by joystick instance id.
SdlInput::FingerSlot SdlInput::_fingers[SdlInput::MAX_FINGERS];

namespace {

// Count stands for an axis that has no counterpart in GamepadAxis.
GamepadAxis PadAxis(int sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
        default: return GamepadAxis::Count;
    }
}

// Face buttons are mapped by their place on the pad, not their letter: SDL's A is the bottom one,
// hence South. Count stands for a button without a counterpart.
GamepadButton PadButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B: return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X: return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
        case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
        default: return GamepadButton::Count;
    }
}

// SDL's axis range (-32768..32767, y down; triggers 0..32767) → ours (-1..1, y up; triggers 0..1).
float PadValue(int sdlAxis, int raw) {
    // The negative side has one step more than the positive, so each side gets its own divisor and
    // both ends land exactly on the limit: -32768 gives -1 and 32767 gives 1.
    float v = raw < 0 ? float(raw) / 32768.0f : float(raw) / 32767.0f;
    // Only the sticks' vertical axes flip: a stick pulled fully down reads 32767 and becomes -1.
    // Triggers keep their sign.
    if (sdlAxis == SDL_CONTROLLER_AXIS_LEFTY || sdlAxis == SDL_CONTROLLER_AXIS_RIGHTY) v = -v;
    return v;
}

// Window points → pixels of the game's screen, bottom-left origin.
Vector2 MouseToPixels(Uint32 windowId, int x, int y) {
    // The scale stays 1 when the window no longer exists or reports a zero size, which also keeps
    // the divisions below from dividing by zero.
    float sx = 1, sy = 1;
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &dw, &dh);
        if (ww > 0 && wh > 0 && dw > 0 && dh > 0) {
            sx = float(dw) / float(ww);
            sy = float(dh) / float(wh);
        }
    }
    // With an 800x600 window, a 1600x1200 drawable and frame, and a zero origin, the point (100,
    // 50) scales to (200, 100) and flips to (200, 1100). The origin is subtracted last because it
    // is in pixels, measured from the bottom left.
    return {float(x) * sx - float(Screen::originX()),
            float(Screen::frameHeight()) - float(y) * sy - float(Screen::originY())};
}

// SDL's touches are fractions of the window; a letterboxed game's screen is a part of it.
Vector2 TouchToPixels(float nx, float ny) {
    // With a frame 1000 wide and 800 high and an origin of (100, 0), the touch (0.5, 0.25) becomes
    // (400, 600). A touch on the bars beside the game's screen gives a value below 0 or beyond the
    // screen's size; it is not clamped.
    return {nx * float(Screen::frameWidth()) - float(Screen::originX()),
            (1.0f - ny) * float(Screen::frameHeight()) - float(Screen::originY())};
}

// The result indexes _buttonsDown, so it must stay within 0..2; -1 marks a button the caller has
// to skip.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

KeyCode SdlInput::KeyFromScancode(int sc) {
    // The three range mappings work by offset, so KeyCode must keep its letters, Alpha1 to Alpha9
    // and F1 to F12 consecutive and in SDL's order. For example, SDL_SCANCODE_C is 2 past A and
    // becomes KeyCode::A + 2.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return KeyCode(int(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return KeyCode(int(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return KeyCode(int(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0: return KeyCode::Alpha0;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_RETURN: return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
        case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
        case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        default: return KeyCode::None;
    }
}

// Finds our id for an SDL finger by its device and finger pair, since finger ids alone could
// coincide on two touch devices. With create set, an unknown finger takes a free slot; -1 means
// unknown or no slot left.
int SdlInput::FingerFor(long long touchId, long long sdlFingerId, bool create) {
    for (auto& s : _fingers)
        if (s.fingerId >= 0 && s.touchId == touchId && s.sdlFingerId == sdlFingerId) return s.fingerId;
    if (!create) return -1;
    // The lowest id from 1 up that no held finger uses: ids stay small and are reused like a
    // phone's, and 0 stays the mouse's.
    for (int id = 1;; ++id) {
        // With ids 1 and 3 held, the next finger gets 2. At most MAX_FINGERS ids are in use, so
        // the search ends by MAX_FINGERS + 1 at the latest.
        bool used = false;
        for (auto& s : _fingers) used = used || s.fingerId == id;
        if (used) continue;
        for (auto& s : _fingers)
            if (s.fingerId < 0) {
                s = FingerSlot{touchId, sdlFingerId, id};
                return id;
            }
        return -1;  // more than MAX_FINGERS fingers: the extra ones are ignored
    }
}

// Clearing fingerId alone frees the slot: lookups skip slots with a negative id, so the old SDL
// pair left behind cannot match.
void SdlInput::ForgetFinger(long long touchId, long long sdlFingerId) {
    for (auto& s : _fingers)
        if (s.fingerId >= 0 && s.touchId == touchId && s.sdlFingerId == sdlFingerId) s.fingerId = -1;
}

// Keeps the last position for ReleaseAll, which has to lift fingers without an event to take a
// position from.
void SdlInput::NoteFingerPosition(int fingerId, Vector2 p) {
    for (auto& s : _fingers)
        if (s.fingerId == fingerId) {
            s.x = p.x;
            s.y = p.y;
        }
}

void SdlInput::HandleEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat would feed a press again for a key that is already down.
            if (e.key.repeat) return;
            KeyCode key = KeyFromScancode(e.key.keysym.scancode);
            if (key == KeyCode::None) return;
            bool down = e.type == SDL_KEYDOWN;
            // Recorded here as well as fed, so that ReleaseAll knows which keys to lift.
            _keysDown[int(key)] = down;
            Input::FeedKey(key, down);
            return;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a real touch
            // A locked pointer has no meaningful position, so only the movement is fed, with y
            // turned to point up.
            if (SDL_GetRelativeMouseMode()) {
                Input::FeedMouseMotion({float(e.motion.xrel), -float(e.motion.yrel)});
                return;
            }
            Vector2 p = MouseToPixels(e.motion.windowID, e.motion.x, e.motion.y);
            Input::FeedMousePosition(p);
            // Finger 0 moves only while the left button holds it; plain hovering is no touch.
            if (_mouseFingerDown) Input::FeedTouchMove(MOUSE_FINGER_ID, p);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int button = MouseButtonIndex(e.button.button);
            if (button < 0) return;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            bool relative = SDL_GetRelativeMouseMode();
            Vector2 p = MouseToPixels(e.button.windowID, e.button.x, e.button.y);
            // The position goes in before the button, so the press is fed with the pointer already
            // where the click happened.
            if (!relative) Input::FeedMousePosition(p);
            _buttonsDown[button] = down;
            Input::FeedMouseButton(button, down);
            // Only the left button can act as a finger.
            if (button != 0) return;
            if (down && _mouseAsTouch && !relative) {
                Input::FeedTouchDown(MOUSE_FINGER_ID, p);
                // The release below tests this flag rather than the current mode, so a touch begun
                // with a free pointer is still ended if the pointer gets locked before the button
                // comes up.
                _mouseFingerDown = true;
            } else if (!down && _mouseFingerDown) {
                Input::FeedTouchUp(MOUSE_FINGER_ID, p);
                _mouseFingerDown = false;
            }
            return;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL reports natural scrolling with its signs reversed; multiplying by -1 restores
            // the usual direction.
            float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Input::FeedScroll({float(e.wheel.x) * flip, float(e.wheel.y) * flip});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
            Vector2 p = TouchToPixels(e.tfinger.x, e.tfinger.y);
            // Only a finger going down may claim a slot. Moves and lifts of an unknown finger,
            // such as an eleventh one or one already released by ReleaseAll, get -1 and are
            // dropped.
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            NoteFingerPosition(id, p);
            if (e.type == SDL_FINGERDOWN) Input::FeedTouchDown(id, p);
            if (e.type == SDL_FINGERMOTION) Input::FeedTouchMove(id, p);
            if (e.type == SDL_FINGERUP) {
                Input::FeedTouchUp(id, p);
                // Forgotten only after the lift is fed, which frees the id for the next finger.
                ForgetFinger(e.tfinger.touchId, e.tfinger.fingerId);
            }
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as OpenPad expects; in the other controller events
            // below it is an instance id. Further pads are left unopened while one is in use.
            if (!_pad) OpenPad(e.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (_pad && e.cdevice.which == _padInstance) {
                // This sets _pad to null, which the loop below needs: it runs until an OpenPad
                // succeeds and sets _pad again.
                ClosePad();
                // Another pad still plugged in takes over.
                for (int i = 0; i < SDL_NumJoysticks() && !_pad; ++i)
                    if (SDL_IsGameController(i)) OpenPad(i);
            }
            return;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.which == _padInstance)
                Input::FeedGamepadAxis(PadAxis(e.caxis.axis), PadValue(e.caxis.axis, e.caxis.value));
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (e.cbutton.which == _padInstance)
                Input::FeedGamepadButton(PadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        case SDL_WINDOWEVENT:
            // Keys released while another window has focus never reach us; lift them now.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default: return;
    }
}

void SdlInput::SetMouseAsTouch(bool on) {
    // Lifts finger 0 now, at the last known mouse position, and clears the flag so that the later
    // button release does not lift it twice. Switching on while the button is held starts no touch
    // until the next press.
    if (!on && _mouseFingerDown) {
        Input::FeedTouchUp(MOUSE_FINGER_ID, Input::mousePosition());
        _mouseFingerDown = false;
    }
    _mouseAsTouch = on;
}

// Feeds a release for whatever is recorded as held, then clears the records, so a second call in a
// row feeds nothing. Fingers are lifted at their last noted position.
void SdlInput::ReleaseAll() {
    for (int k = 0; k < int(KeyCode::Count); ++k)
        if (_keysDown[k]) Input::FeedKey(KeyCode(k), false);
    for (int b = 0; b < 3; ++b)
        if (_buttonsDown[b]) Input::FeedMouseButton(b, false);
    if (_mouseFingerDown) Input::FeedTouchUp(MOUSE_FINGER_ID, Input::mousePosition());
    // Lifted rather than cancelled: a cancelled joystick touch would keep the player walking.
    for (auto& s : _fingers)
        if (s.fingerId >= 0) Input::FeedTouchUp(s.fingerId, {s.x, s.y});
    Reset();
}

bool SdlInput::EnableGameControllers() {
    // SDL counts subsystem starts, so an already running one is not started again.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("Game controllers are not available: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlInput::OpenPad(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Info(std::string("A game controller could not be opened: ") + SDL_GetError());
        return;
    }
    _pad = pad;
    // Device indices shift as pads come and go, while the instance id stays with this pad until it
    // is closed. When opening fails above, _pad stays null and the next pad added is tried.
    _padInstance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    Input::FeedGamepadConnected(true);
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void SdlInput::ClosePad() {
    if (!_pad) return;
    SDL_GameControllerClose(static_cast<SDL_GameController*>(_pad));
    _pad = nullptr;
    // Instance ids are never negative, so with no pad open no controller event matches.
    _padInstance = -1;
    Input::FeedGamepadConnected(false);
    Log::Info("Game controller disconnected");
}

// The open pad and the mouse-as-touch setting are kept. Nothing is fed, so whatever Input believes
// is held stays so unless ReleaseAll has lifted it first.
void SdlInput::Reset() {
    for (auto& s : _fingers) s = FingerSlot{};
    for (auto& k : _keysDown) k = false;
    for (auto& b : _buttonsDown) b = false;
    _mouseFingerDown = false;
}

}  // namespace engine
