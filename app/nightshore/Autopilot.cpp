#include "app/nightshore/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/player/PlayerMovement.h"

namespace nightshore {

using engine::Input;
using engine::Screen;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float ARRIVED_DISTANCE = 3;  // units: a waypoint this close counts as reached
constexpr double STUCK_SECONDS = 4;    // no progress for this long: pick another waypoint
constexpr float PROGRESS_DISTANCE = 1.5f;
constexpr float TARGET_PITCH_DEGREES = -6;  // looking slightly down
}  // namespace

Autopilot::Autopilot(uint32_t seed, std::function<float(float, float)> groundHeight)
    : _groundHeight(std::move(groundHeight)), _state(seed * 2654435761u + 1) {}

uint32_t Autopilot::Next() {
    // xorshift32: the autopilot has its own stream so it does not shift the game's random draws.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

float Autopilot::Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / float(1u << 24); }

void Autopilot::PickWaypoint() {
    for (int attempt = 0; attempt < 32; ++attempt) {
        float angle = Uniform(0, 6.2831853f);
        float r = wanderRadius * std::sqrt(Uniform(0, 1));
        Vector2 p{r * std::cos(angle), r * std::sin(angle)};
        if (!_groundHeight || _groundHeight(p.x, p.y) >= minGroundHeight) {
            _waypoint = p;
            return;
        }
    }
    _waypoint = {0, 0};  // nothing ashore found: head for the centre
}

void Autopilot::BeforeFrame(double t) {
    engine::GameObject* player = game::PlayerMovement::player.Get();
    bool playing = player && player->ActiveInHierarchy();
    if (!_hasWaypoint) {
        PickWaypoint();  // here, not at construction, so the configured radius applies
        _hasWaypoint = true;
    }
    float w = float(Screen::width()), h = float(Screen::height());
    // An enemy near: the gun in hand, the aim on it, the trigger held while it is on target.
    bool fighting = playing && _watch.Threatened();
    if (fighting) _watch.Fight(_items.HoldGun());
    else _watch.Release();
    if (fighting && _lookDown) {
        Input::FeedTouchUp(LOOK_FINGER, _lookPosition);
        _lookDown = false;
    }
    // A crate down by day: the looter walks, looks and touches; walking, glancing and items wait.
    if (_loot.BeforeFrame(t, playing && !fighting)) {
        if (_joystickDown) Input::FeedTouchUp(JOYSTICK_FINGER, _joystickAnchor);
        if (_lookDown) Input::FeedTouchUp(LOOK_FINGER, _lookPosition);
        _joystickDown = _lookDown = false;
        _items.BeforeFrame(t, false);
        return;
    }

    // Joystick: pauses now and then, otherwise held towards the waypoint.
    bool resting = t < _restUntil;
    if (t >= _nextRest) {
        _restUntil = t + Uniform(1.5f, 4);
        _nextRest = _restUntil + Uniform(15, 35);
    }
    // Backing away from an enemy that got close, while the ground behind is land.
    bool retreat = false;
    if (fighting && _watch.backOff()) {
        Vector3 behind = player->transform()->Position() - player->transform()->Forward() * 4.0f;
        retreat = !_groundHeight || _groundHeight(behind.x, behind.z) >= minGroundHeight;
    }
    bool walk = playing && ((!resting && !fighting) || retreat);
    if (walk && !_joystickDown) {
        _joystickAnchor = {w * 0.2f, h * 0.45f};
        Input::FeedTouchDown(JOYSTICK_FINGER, _joystickAnchor);
        _joystickDown = true;
        _lastProgressTime = t;
        _lastProgressPosition = player->transform()->Position();
    } else if (!walk && _joystickDown) {
        Input::FeedTouchUp(JOYSTICK_FINGER, _joystickAnchor);
        _joystickDown = false;
    }
    if (walk && retreat) {
        Input::FeedTouchMove(JOYSTICK_FINGER, _joystickAnchor + Vector2{0, -JOYSTICK_REACH});
    } else if (walk) {
        engine::Transform* tr = player->transform();
        Vector3 pos = tr->Position();
        if (Vector2::Distance({pos.x, pos.z}, _waypoint) < ARRIVED_DISTANCE) {
            ++_reached;
            PickWaypoint();
        }
        if (Vector3::Distance(pos, _lastProgressPosition) > PROGRESS_DISTANCE) {
            _lastProgressPosition = pos;
            _lastProgressTime = t;
        } else if (t - _lastProgressTime > STUCK_SECONDS) {
            PickWaypoint();  // a rock or a wall in the way
            _lastProgressTime = t;
        }
        SteerJoystick(pos, tr->Forward(), tr->Right());
    }

    _items.BeforeFrame(t, playing && !fighting);
    if (playing && !fighting && !_items.busy()) Look(t);
    else if (_lookDown) {
        Input::FeedTouchUp(LOOK_FINGER, _lookPosition);
        _lookDown = false;
    }
}

void Autopilot::SteerJoystick(Vector3 position, Vector3 forward, Vector3 right) {
    // The joystick is direction-only: screen up walks forward, screen right walks right, so the
    // wanted world direction in the player's frame is where the finger goes.
    Vector2 toTarget = (_waypoint - Vector2{position.x, position.z}).Normalized();
    Vector3 dir{toTarget.x, 0, toTarget.y};
    Vector2 local{Vector3::Dot(dir, right), Vector3::Dot(dir, forward)};
    if (local.SqrMagnitude() < 1e-6f) local = {0, 1};
    Input::FeedTouchMove(JOYSTICK_FINGER, _joystickAnchor + local.Normalized() * JOYSTICK_REACH);
}

void Autopilot::Look(double t) {
    float w = float(Screen::width()), h = float(Screen::height());
    if (!_lookDown && t >= _lookStart) {
        _lookPosition = {w * 0.75f, h * 0.5f};
        // Sideways: a glance around, not a spin. Up and down follows the view's pitch below.
        _lookVelocity = {Uniform(-14, 14), 0};
        _lookEnd = t + Uniform(0.5f, 1.5f);
        Input::FeedTouchDown(LOOK_FINGER, _lookPosition);
        _lookDown = true;
    }
    if (!_lookDown) return;
    if (t >= _lookEnd) {
        Input::FeedTouchUp(LOOK_FINGER, _lookPosition);
        _lookDown = false;
        _lookStart = t + Uniform(3, 9);
        return;
    }
    // Ten pixels of drag turn the view one degree; bring the pitch back to a little below the
    // horizon over about half a second, so the island stays in view.
    if (engine::Camera* camera = engine::Camera::main()) {
        float pitch = std::asin(std::clamp(camera->transform()->Forward().y, -1.0f, 1.0f)) * 57.29578f;
        _lookVelocity.y = std::clamp((TARGET_PITCH_DEGREES - pitch) / 3.0f, -4.0f, 4.0f);
    }
    _lookPosition += _lookVelocity;
    // Stay on the right half, away from the screen edge; reverse at the borders.
    if (_lookPosition.x < w * 0.55f || _lookPosition.x > w * 0.97f) _lookVelocity.x = -_lookVelocity.x;
    if (_lookPosition.y < h * 0.1f || _lookPosition.y > h * 0.9f) _lookVelocity.y = -_lookVelocity.y;
    Input::FeedTouchMove(LOOK_FINGER, _lookPosition);
}

}  // namespace nightshore
