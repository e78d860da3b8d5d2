// Input for the frame: touches, keys, mouse, named axes and device acceleration.
// Sources (the scripted one for tests, SDL events on the desktop) feed events between frames;
// `NewFrame` (step 1 of the frame loop) turns them into this frame's state. Screen coordinates are
// pixels with the origin at the bottom-left.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Gamepad.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels, bottom-left origin
    Vector2 deltaPosition;  // movement since the last frame, pixels
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0;  // seconds since the touch last changed
};

class Input {
public:
    // Reading ------------------------------------------------------------------------------------
    static int touchCount() { return int(_touches.size()); }
    static Touch GetTouch(int index);  // 0 <= index < touchCount()
    static const std::vector<Touch>& touches() { return _touches; }

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame

    // Pixels, bottom-left origin. While `simulateMouseWithTouches` is set and the screen is touched,
    // the first touch of the frame, as a phone reports it.
    static Vector2 mousePosition() { return _mousePosition; }
    static inline bool simulateMouseWithTouches = true;
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mouseScrollDelta() { return _scroll; }

    // Named axes: "Horizontal" and "Vertical" (A/D, W/S and the arrows, -1..1), "Mouse X" and
    // "Mouse Y" (mouse movement this frame × 0.1 per pixel), unless a source overrides a value.
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name) { return GetAxis(name); }
    // Named buttons: "Jump" (Space), "Fire1" (left mouse button).
    static bool GetButtonDown(std::string_view name);
    static bool GetButton(std::string_view name);

    static Vector3 acceleration() { return _acceleration; }  // device acceleration in g

    // The game controller (one at a time; see Gamepad.h): sticks -1..1 with +y up, triggers 0..1,
    // as the pad reports them. All zero and released while none is connected.
    static bool gamepadConnected() { return _padConnected; }
    static float GetGamepadAxis(GamepadAxis axis);
    static bool GetGamepadButton(GamepadButton button);      // held
    static bool GetGamepadButtonDown(GamepadButton button);  // went down this frame
    // A stick with a round dead zone: zero within `deadZone` of the centre, then rising to length 1
    // at the rim, so a pad that rests a little off centre does not drift.
    static Vector2 GetGamepadStick(bool right, float deadZone = 0.2f);

    // Sources ------------------------------------------------------------------------------------
    static void FeedTouchDown(int fingerId, Vector2 position);
    static void FeedTouchMove(int fingerId, Vector2 position);
    static void FeedTouchUp(int fingerId, Vector2 position);
    static void FeedTouchCancel(int fingerId);
    static void FeedKey(KeyCode key, bool down);
    static void FeedMousePosition(Vector2 position);
    static void FeedMouseButton(int button, bool down);
    static void FeedMouseMotion(Vector2 deltaPixels);  // relative motion (pointer locked)
    static void FeedScroll(Vector2 delta);
    static void FeedAcceleration(Vector3 g) { _acceleration = g; }
    static void FeedGamepadConnected(bool connected);  // a disconnect centres and releases everything
    static void FeedGamepadAxis(GamepadAxis axis, float value);
    static void FeedGamepadButton(GamepadButton button, bool down);
    static void OverrideAxis(const std::string& name, float value);  // until ClearAxisOverrides
    static void ClearAxisOverrides();

    // Frame loop ---------------------------------------------------------------------------------
    static void NewFrame();
    static void Reset();

private:
    struct Finger {
        int id = 0;
        Vector2 position;           // latest fed position
        Vector2 downPosition;       // where it touched down
        Vector2 lastFramePosition;  // position reported in the last frame
        bool began = true;          // not yet reported
        bool ended = false;         // lifted (or cancelled)
        bool canceled = false;
        bool endReported = false;  // its end has been reported; dropped next frame
        float sinceChange = 0;     // seconds since it last moved
    };
    static Finger* FindFinger(int id);

    static inline std::vector<Finger> _fingers;
    static inline std::vector<Touch> _touches;
    static inline bool _keys[int(KeyCode::Count)] = {};
    static inline bool _keysPrev[int(KeyCode::Count)] = {};
    static inline bool _keysDownEvent[int(KeyCode::Count)] = {};  // a press between frames
    static inline bool _keysDownFrame[int(KeyCode::Count)] = {};
    static inline bool _keysUpFrame[int(KeyCode::Count)] = {};
    static inline Vector2 _mousePosition;
    static inline Vector2 _mouseFramePrev;
    static inline Vector2 _mouseDelta;
    static inline Vector2 _mouseRelative;  // accumulated relative motion since the last frame
    static inline bool _mouseButtons[3] = {};
    static inline bool _mouseDownEvent[3] = {};
    static inline bool _mouseUpEvent[3] = {};
    static inline bool _mouseDownFrame[3] = {};
    static inline bool _mouseUpFrame[3] = {};
    static inline Vector2 _scroll, _scrollPending;
    static inline Vector3 _acceleration{0, 0, -1};
    static inline std::vector<std::pair<std::string, float>> _axisOverrides;
    static inline bool _padConnected = false;
    static inline float _padAxes[int(GamepadAxis::Count)] = {};
    static inline bool _padButtons[int(GamepadButton::Count)] = {};
    static inline bool _padDownEvent[int(GamepadButton::Count)] = {};
    static inline bool _padDownFrame[int(GamepadButton::Count)] = {};
};

}  // namespace engine
