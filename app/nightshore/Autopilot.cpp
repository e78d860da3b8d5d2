#include "app/nightshore/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/nightshore/HudSpots.h"
#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIMenu.h"

namespace nightshore {

using engine::Screen;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float JOYSTICK_REACH = 80;   // pixels from the anchor the joystick finger moves
constexpr float ARRIVED_DISTANCE = 3;  // units: a waypoint this close counts as reached
constexpr double STUCK_SECONDS = 4;    // no progress for this long: pick another waypoint
constexpr float PROGRESS_DISTANCE = 1.5f;
constexpr float TARGET_PITCH_DEGREES = -6;  // looking slightly down

engine::GameObject* Player() {
    engine::GameObject* player = game::PlayerMovement::player.Get();
    return player && player->ActiveInHierarchy() ? player : nullptr;
}
}  // namespace

Autopilot::Autopilot(uint32_t seed, std::function<float(float, float)> groundHeight)
    : _groundHeight(std::move(groundHeight)), _state(seed * 2654435761u + 1) {
    _watch.walkable = [this](float x, float z) { return Ashore(x, z); };
    // Between equal priorities the earlier wins; the fight outranks everything anyway.
    _arbiter.Add(_watch);
    _arbiter.Add(_loot);
    _arbiter.Add(_items);
    _arbiter.Add(_wander);
    _arbiter.Add(_glance);
}

uint32_t Autopilot::Next() {
    // xorshift32: the autopilot has its own stream so it does not shift the game's random draws.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state;
}

float Autopilot::Uniform(float lo, float hi) { return lo + (hi - lo) * float(Next() >> 8) / float(1u << 24); }

bool Autopilot::Ashore(float x, float z) const { return !_groundHeight || _groundHeight(x, z) >= minGroundHeight; }

void Autopilot::PickWaypoint() {
    for (int attempt = 0; attempt < 32; ++attempt) {
        float angle = Uniform(0, 6.2831853f);
        float r = wanderRadius * std::sqrt(Uniform(0, 1));
        Vector2 p{r * std::cos(angle), r * std::sin(angle)};
        if (Ashore(p.x, p.y)) {
            _waypoint = p;
            return;
        }
    }
    _waypoint = {0, 0};  // nothing ashore found: head for the centre
}

void Autopilot::BeforeFrame(double t) {
    if (!_hasWaypoint) {
        PickWaypoint();  // here, not at construction, so the configured radius applies
        _hasWaypoint = true;
    }
    bool playing = Player() != nullptr;
    _arbiter.BeforeFrame(t, playing);
    if (!playing && replay) Replay(t);
}

void Autopilot::Replay(double t) {
    if (_replayTap.down()) {
        _replayTap.Up();
        _nextReplayTap = t + 1;  // a look at what the tap did, as a player takes
        return;
    }
    if (t < _nextReplayTap) return;
    engine::Button* button = nullptr;
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (state && state->over && state->over->ActiveInHierarchy()) button = state->back.Get();
    else if (game::UIMenu* menu = game::UIMenu::_instance.Get()) button = menu->btn2.Get();
    auto* rect =
        button && button->gameObject()->ActiveInHierarchy() ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    Vector2 at = rect->GetScreenRect().Center();
    // Something over the button (an ad between games): its close cross first.
    engine::GameObject* top = engine::EventSystem::TopmostAt(at);
    if (top && !top->transform()->IsChildOf(button->transform())) {
        engine::Scene* scene = engine::Scene::Current();
        engine::GameObject* close = scene ? scene->Find("Close") : nullptr;
        auto* cross = close ? close->GetComponent<engine::RectTransform>() : nullptr;
        if (!cross) return;  // no cross yet: wait, as a player would
        at = cross->GetScreenRect().Center();
    }
    _replayTap.Down(at);
}

// Wander: the joystick held towards the waypoint, with pauses now and then.

Bid Autopilot::Wander::Want(double t) {
    if (t >= _nextRest) {
        _restUntil = t + _owner.Uniform(1.5f, 4);
        _nextRest = _restUntil + _owner.Uniform(15, 35);
    }
    return t < _restUntil ? Bid{} : Bid{priority::Wander, control::Walk};
}

void Autopilot::Wander::Drive(double t) {
    engine::GameObject* player = Player();
    if (!player) return;
    engine::Transform* tr = player->transform();
    Vector3 pos = tr->Position();
    if (!_joystick.down()) {
        _anchor = hud::ClearSpot({float(Screen::width()) * 0.2f, float(Screen::height()) * 0.45f});
        if (_joystick.Down(_anchor)) {
            _lastProgressTime = t;
            _lastProgressPosition = pos;
        }
        return;  // the joystick anchors where the finger lands; the pull comes next frame
    }
    if (Vector2::Distance({pos.x, pos.z}, _owner._waypoint) < ARRIVED_DISTANCE) {
        ++_owner._reached;
        _owner.PickWaypoint();
    }
    if (Vector3::Distance(pos, _lastProgressPosition) > PROGRESS_DISTANCE) {
        _lastProgressPosition = pos;
        _lastProgressTime = t;
    } else if (t - _lastProgressTime > STUCK_SECONDS) {
        _owner.PickWaypoint();  // a rock or a wall in the way
        _lastProgressTime = t;
    }
    Steer(pos, tr->Forward(), tr->Right());
}

void Autopilot::Wander::Steer(Vector3 position, Vector3 forward, Vector3 right) {
    // The joystick is direction-only: screen up walks forward, screen right walks right, so the
    // wanted world direction in the player's frame is where the finger goes.
    Vector2 toTarget = (_owner._waypoint - Vector2{position.x, position.z}).Normalized();
    Vector3 dir{toTarget.x, 0, toTarget.y};
    Vector2 local{Vector3::Dot(dir, right), Vector3::Dot(dir, forward)};
    if (local.SqrMagnitude() < 1e-6f) local = {0, 1};
    _joystick.Move(_anchor + local.Normalized() * JOYSTICK_REACH);
}

// Glance: a sideways look drag every few seconds.

Bid Autopilot::Glance::Want(double t) {
    return _finger.down() || t >= _start ? Bid{priority::Glance, control::View} : Bid{};
}

void Autopilot::Glance::Yield() {
    _finger.Up();
    _end = 0;
}

void Autopilot::Glance::Drive(double t) {
    float w = float(Screen::width()), h = float(Screen::height());
    if (!_finger.down()) {
        if (!_finger.Down(hud::ClearSpot({w * 0.75f, h * 0.5f}))) return;
        // Sideways: a glance around, not a spin. Up and down follows the view's pitch below.
        _velocity = {_owner.Uniform(-14, 14), 0};
        _end = t + _owner.Uniform(0.5f, 1.5f);
        return;
    }
    if (t >= _end) {
        _finger.Up();
        _start = t + _owner.Uniform(3, 9);
        return;
    }
    // Ten pixels of drag turn the view one degree; bring the pitch back to a little below the
    // horizon over about half a second, so the island stays in view.
    if (engine::Camera* camera = engine::Camera::main()) {
        float pitch = std::asin(std::clamp(camera->transform()->Forward().y, -1.0f, 1.0f)) * 57.29578f;
        _velocity.y = std::clamp((TARGET_PITCH_DEGREES - pitch) / 3.0f, -4.0f, 4.0f);
    }
    Vector2 at = _finger.at() + _velocity;
    // Stay on the right half, away from the screen edge; reverse at the borders.
    if (at.x < w * 0.55f || at.x > w * 0.97f) _velocity.x = -_velocity.x;
    if (at.y < h * 0.1f || at.y > h * 0.9f) _velocity.y = -_velocity.y;
    _finger.Move(at);
}

}  // namespace nightshore
