/*
 * Collects input fed between frames and publishes it once per frame through static state. Feed
 * methods record the latest state and latch short events; NewFrame moves the latches into the
 * frame's down and up flags, builds the touch list and works out mouse movement. Held keys,
 * buttons and pad axes read the fed state directly, so they can change before the next NewFrame,
 * while the touch list and the down and up flags hold still until it or Reset runs.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

Input::Finger* Input::FindFinger(int id) {
    // Ended fingers are skipped, so an id reused before the old touch is dropped gets its own
    // record. The pointer is good only until _fingers changes.
    for (auto& f : _fingers)
        if (f.id == id && !f.ended) return &f;
    return nullptr;
}

Touch Input::GetTouch(int index) {
    ENGINE_REQUIRE_INDEX(index, _touches.size(), "Input::GetTouch", {});
    return _touches[size_t(index)];
}

bool Input::GetKey(KeyCode key) { return _keys[int(key)]; }
bool Input::GetKeyDown(KeyCode key) { return _keysDownFrame[int(key)]; }
bool Input::GetKeyUp(KeyCode key) { return _keysUpFrame[int(key)]; }

namespace {
// Buttons arrive as plain ints, so the range is tested before an array is indexed: -1 or 3 reads
// as released and is ignored when fed.
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetMouseButton(int b) { return ValidButton(b) && _mouseButtons[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && _mouseDownFrame[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && _mouseUpFrame[b]; }

float Input::GetAxis(std::string_view name) {
    // Overrides come first, so one can replace a built-in axis or supply a name not listed below;
    // its value is returned unclamped.
    for (auto& [n, v] : _axisOverrides)
        if (n == name) return v;
    auto key = [](KeyCode k) { return _keys[int(k)] ? 1.0f : 0.0f; };
    // Opposite keys cancel to 0, and the clamp keeps D with the right arrow at 1 instead of 2.
    if (name == "Horizontal")
        return std::clamp(key(KeyCode::D) + key(KeyCode::RightArrow) - key(KeyCode::A) - key(KeyCode::LeftArrow), -1.0f,
                          1.0f);
    if (name == "Vertical")
        return std::clamp(key(KeyCode::W) + key(KeyCode::UpArrow) - key(KeyCode::S) - key(KeyCode::DownArrow), -1.0f,
                          1.0f);
    if (name == "Mouse X") return _mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return _mouseDelta.y * 0.1f;
    Log::Error("Input::GetAxis: no axis named '" + std::string(name) + "'");
    return 0;
}

bool Input::GetButtonDown(std::string_view name) {
    if (name == "Jump") return GetKeyDown(KeyCode::Space);
    if (name == "Fire1") return GetMouseButtonDown(0);
    Log::Error("Input::GetButtonDown: no button named '" + std::string(name) + "'");
    return false;
}

bool Input::GetButton(std::string_view name) {
    if (name == "Jump") return GetKey(KeyCode::Space);
    if (name == "Fire1") return GetMouseButton(0);
    Log::Error("Input::GetButton: no button named '" + std::string(name) + "'");
    return false;
}

void Input::FeedTouchDown(int fingerId, Vector2 position) {
    if (FindFinger(fingerId)) FeedTouchUp(fingerId, position);  // a lost up event: close the old touch
    Finger f;
    f.id = fingerId;
    f.position = f.downPosition = f.lastFramePosition = position;
    _fingers.push_back(f);
}

void Input::FeedTouchMove(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) f->position = position;
}

void Input::FeedTouchUp(int fingerId, Vector2 position) {
    if (Finger* f = FindFinger(fingerId)) {
        f->position = position;
        f->ended = true;
    }
}

void Input::FeedTouchCancel(int fingerId) {
    if (Finger* f = FindFinger(fingerId)) {
        f->ended = true;
        f->canceled = true;
    }
}

void Input::FeedKey(KeyCode key, bool down) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // Only the change from up to down is latched, so key repeat raises no further presses.
    if (down && !_keys[int(key)]) _keysDownEvent[int(key)] = true;
    _keys[int(key)] = down;
}

void Input::FeedMousePosition(Vector2 position) { _mousePosition = position; }

void Input::FeedMouseButton(int button, bool down) {
    if (!ValidButton(button)) return;
    // Both edges are latched, so a click begun and ended between frames still shows as down and up
    // in the next one.
    if (down && !_mouseButtons[button]) _mouseDownEvent[button] = true;
    if (!down && _mouseButtons[button]) _mouseUpEvent[button] = true;
    _mouseButtons[button] = down;
}

void Input::FeedMouseMotion(Vector2 delta) { _mouseRelative += delta; }
void Input::FeedScroll(Vector2 delta) { _scrollPending += delta; }

void Input::FeedGamepadConnected(bool connected) {
    _padConnected = connected;
    if (connected) return;
    // Cleared at disconnect, so a stick held at that moment does not reappear on reconnect.
    std::fill(std::begin(_padAxes), std::end(_padAxes), 0.0f);
    std::fill(std::begin(_padButtons), std::end(_padButtons), false);
}

void Input::FeedGamepadAxis(GamepadAxis axis, float value) {
    if (axis == GamepadAxis::Count) return;
    _padAxes[int(axis)] = value;
}

void Input::FeedGamepadButton(GamepadButton button, bool down) {
    if (button == GamepadButton::Count) return;
    if (down && !_padButtons[int(button)]) _padDownEvent[int(button)] = true;
    _padButtons[int(button)] = down;
}

float Input::GetGamepadAxis(GamepadAxis axis) {
    return _padConnected && axis != GamepadAxis::Count ? _padAxes[int(axis)] : 0.0f;
}

bool Input::GetGamepadButton(GamepadButton button) {
    return _padConnected && button != GamepadButton::Count && _padButtons[int(button)];
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
    return _padConnected && button != GamepadButton::Count && _padDownFrame[int(button)];
}

Vector2 Input::GetGamepadStick(bool right, float deadZone) {
    Vector2 v = right ? Vector2{GetGamepadAxis(GamepadAxis::RightX), GetGamepadAxis(GamepadAxis::RightY)}
                      : Vector2{GetGamepadAxis(GamepadAxis::LeftX), GetGamepadAxis(GamepadAxis::LeftY)};
    float length = v.Magnitude();
    // Also keeps a centred stick with a zero dead zone from dividing by a zero length below.
    if (length <= deadZone) return {};
    // Rescales the range beyond the dead zone to 0..1 and keeps the direction: with 0.2, a length
    // of 0.6 gives 0.4 / 0.8 = 0.5. The min holds corners longer than 1 to length 1.
    float scaled = std::min((length - deadZone) / (1 - deadZone), 1.0f);
    return v * (scaled / length);
}

void Input::OverrideAxis(const std::string& name, float value) {
    // Keeps one entry per name, so the first match in GetAxis is the only one.
    for (auto& [n, v] : _axisOverrides)
        if (n == name) {
            v = value;
            return;
        }
    _axisOverrides.emplace_back(name, value);
}

void Input::ClearAxisOverrides() { _axisOverrides.clear(); }

void Input::NewFrame() {
    // Keys: a press and release between two frames still reads as down for one frame.
    for (int k = 0; k < int(KeyCode::Count); ++k) {
        _keysDownFrame[k] = _keysDownEvent[k];
        _keysUpFrame[k] = _keysPrev[k] && !_keys[k];
        // A tap wholly between frames never reached _keysPrev, so the comparison above misses it;
        // the latch supplies the release, and down and up are both true this frame.
        if (_keysDownEvent[k] && !_keys[k]) _keysUpFrame[k] = true;
        _keysDownEvent[k] = false;
        _keysPrev[k] = _keys[k];
    }
    for (int b = 0; b < int(GamepadButton::Count); ++b) {
        _padDownFrame[b] = _padDownEvent[b];
        _padDownEvent[b] = false;
    }
    for (int b = 0; b < 3; ++b) {
        _mouseDownFrame[b] = _mouseDownEvent[b];
        _mouseUpFrame[b] = _mouseUpEvent[b];
        _mouseDownEvent[b] = _mouseUpEvent[b] = false;
    }

    // Touches: a finger reported as ended last frame is gone now; a finger that began and ended
    // between two frames is reported as began this frame and as ended in the next.
    std::erase_if(_fingers, [](const Finger& f) { return f.endReported; });
    _touches.clear();
    float dt = Time::unscaledDeltaTime();
    for (auto& f : _fingers) {
        Touch t;
        t.fingerId = f.id;
        // A new touch reports its landing point even if it has moved since; the difference appears
        // as deltaPosition in the next frame. Down at x 10, then moved to 25: Began at 10, then 15
        // of movement.
        if (f.began) {
            f.began = false;
            t.phase = TouchPhase::Began;
            t.position = f.downPosition;
            f.lastFramePosition = f.downPosition;
            f.sinceChange = 0;
        } else {
            t.position = f.position;
            t.deltaPosition = f.position - f.lastFramePosition;
            bool moved = t.deltaPosition.SqrMagnitude() > 0;
            if (f.ended) {
                t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
                // Marks the record for removal at the next NewFrame, so the end is reported once.
                f.endReported = true;
            } else {
                t.phase = moved ? TouchPhase::Moved : TouchPhase::Stationary;
            }
            // Adds up the still time and restarts on movement: two still frames of 0.02 s report
            // 0.02, then 0.04.
            f.sinceChange = moved ? 0 : f.sinceChange + dt;
            f.lastFramePosition = f.position;
        }
        t.deltaTime = f.sinceChange;
        _touches.push_back(t);
    }

    // Mouse: after the touches, which may stand in for it.
    if (simulateMouseWithTouches && !_touches.empty()) _mousePosition = _touches.front().position;
    // Absolute and relative motion add up: from x 100 to 110 with 5 fed as relative gives 15. The
    // position is saved only afterwards, or the difference would be zero.
    _mouseDelta = (_mousePosition - _mouseFramePrev) + _mouseRelative;
    _mouseFramePrev = _mousePosition;
    _mouseRelative = {};
    _scroll = _scrollPending;
    _scrollPending = {};
}

// Returns the static state to its initial values. The latches are cleared too, or a press fed
// before the call would still show in the next NewFrame.
void Input::Reset() {
    _fingers.clear();
    _touches.clear();
    std::fill(std::begin(_keys), std::end(_keys), false);
    std::fill(std::begin(_keysPrev), std::end(_keysPrev), false);
    std::fill(std::begin(_keysDownEvent), std::end(_keysDownEvent), false);
    std::fill(std::begin(_keysDownFrame), std::end(_keysDownFrame), false);
    std::fill(std::begin(_keysUpFrame), std::end(_keysUpFrame), false);
    _mousePosition = _mouseFramePrev = _mouseDelta = _mouseRelative = {};
    std::fill(std::begin(_mouseButtons), std::end(_mouseButtons), false);
    std::fill(std::begin(_mouseDownEvent), std::end(_mouseDownEvent), false);
    std::fill(std::begin(_mouseUpEvent), std::end(_mouseUpEvent), false);
    std::fill(std::begin(_mouseDownFrame), std::end(_mouseDownFrame), false);
    std::fill(std::begin(_mouseUpFrame), std::end(_mouseUpFrame), false);
    _scroll = _scrollPending = {};
    _acceleration = {0, 0, -1};
    _axisOverrides.clear();
    _padConnected = false;
    std::fill(std::begin(_padAxes), std::end(_padAxes), 0.0f);
    std::fill(std::begin(_padButtons), std::end(_padButtons), false);
    std::fill(std::begin(_padDownEvent), std::end(_padDownEvent), false);
    std::fill(std::begin(_padDownFrame), std::end(_padDownFrame), false);
    simulateMouseWithTouches = true;
}

}  // namespace engine
