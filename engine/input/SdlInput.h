// The desktop and phone input source: turns SDL events into engine::Input feeds. Touches keep
// their fingers (ids from 1 up); the mouse's left button is finger 0 while the pointer is free, so
// the touch controls work with a mouse. While the pointer is locked (mouse look) the mouse feeds
// relative motion instead. Positions are pixels of the drawable, origin bottom-left.
#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class SdlInput {
public:
    static constexpr int MOUSE_FINGER_ID = 0;

    // Feeds one event (a `const SDL_Event*`) into Input. Events of other kinds are ignored.
    static void HandleEvent(const void* sdlEvent);
    // Whether the left button acts as finger 0 (true by default). Mouse look turns it off while the
    // pointer is locked.
    static void SetMouseAsTouch(bool on);
    static bool mouseAsTouch() { return _mouseAsTouch; }
    // Starts SDL's game-controller support (once); the pad plugged in now or later then arrives as
    // events and feeds Input's gamepad. False, with one information line, when SDL cannot.
    static bool EnableGameControllers();
    // Lifts every key, button and finger this source holds down (focus lost, mode switch).
    static void ReleaseAll();
    static void Reset();  // forgets fingers and held keys without feeding anything

    // Our key for an SDL scancode (keys by their place on a US layout); None when we have none.
    static KeyCode KeyFromScancode(int scancode);

private:
    static int FingerFor(long long touchId, long long sdlFingerId, bool create);
    static void ForgetFinger(long long touchId, long long sdlFingerId);
    static void NoteFingerPosition(int fingerId, Vector2 position);

    struct FingerSlot {
        long long touchId = 0;
        long long sdlFingerId = 0;
        int fingerId = -1;   // ours; -1 = slot free
        float x = 0, y = 0;  // last position fed, pixels
    };
    static constexpr int MAX_FINGERS = 10;
    static FingerSlot _fingers[MAX_FINGERS];
    static inline bool _mouseAsTouch = true;
    static inline bool _mouseFingerDown = false;  // finger 0 is held by the left button
    static inline bool _keysDown[int(KeyCode::Count)] = {};
    static inline bool _buttonsDown[3] = {};
    static inline void* _pad = nullptr;   // the SDL_GameController in use, or null
    static inline int _padInstance = -1;  // its joystick instance id
    static void OpenPad(int deviceIndex);
    static void ClosePad();
};

}  // namespace engine
