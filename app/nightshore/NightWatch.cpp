#include "app/nightshore/NightWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"

namespace nightshore {

using engine::Input;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float CHEST = 1.2f;            // units above an enemy's feet: where the aim goes
constexpr float MAX_TURN_PER_FRAME = 6;  // degrees: a quick thumb
constexpr float DEGREES = 57.29578f;
}  // namespace

void NightWatch::Release() {
    if (_aimDown) Input::FeedTouchUp(AIM_FINGER, _aimPosition);
    if (_firing) Input::FeedKey(KeyCode::E, false);
    _aimDown = _firing = false;
    _target = nullptr;
}

bool NightWatch::Threatened() {
    _target = nullptr;
    engine::GameObject* player = game::PlayerMovement::player.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!player || !player->ActiveInHierarchy() || !camera) return false;
    Vector3 eye = camera->transform()->Position();
    float best = reach * reach;
    for (const auto& ref : game::EnemyManager::enemyList) {
        const game::Enemy* e = ref.Get();
        if (!e || e->curState() == game::Enemy::State::Die || !e->gameObject()->ActiveInHierarchy()) continue;
        float d = Vector3::SqrDistance(e->transform()->Position(), eye);
        if (d < best) best = d, _target = e;
    }
    _targetDistance = std::sqrt(best);
    return _target != nullptr;
}

void NightWatch::Fight(bool armed) {
    engine::Camera* camera = engine::Camera::main();
    if (!_target || !camera) return Release();
    // Yaw and pitch from the view to the enemy's chest, in degrees.
    Vector3 eye = camera->transform()->Position();
    Vector3 to = _target->transform()->Position() + Vector3(0, CHEST, 0) - eye;
    Vector3 forward = camera->transform()->Forward();
    float yawNow = std::atan2(forward.x, forward.z) * DEGREES, yawTo = std::atan2(to.x, to.z) * DEGREES;
    float yaw = std::remainder(yawTo - yawNow, 360.0f);
    float pitchNow = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * DEGREES;
    float pitchTo = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * DEGREES;
    float pitch = pitchTo - pitchNow;

    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!_aimDown) {
        _aimPosition = {w * 0.75f, h * 0.5f};
        Input::FeedTouchDown(AIM_FINGER, _aimPosition);
        _aimDown = true;
    } else {
        // Ten pixels of drag turn the view rotaSpeed degrees; a finger near the edge starts again.
        float pxPerDegree = 10 / std::max(game::PlayerCamera::rotaSpeed, 0.05f);
        Vector2 drag{std::clamp(yaw, -MAX_TURN_PER_FRAME, MAX_TURN_PER_FRAME) * pxPerDegree,
                     std::clamp(pitch, -MAX_TURN_PER_FRAME, MAX_TURN_PER_FRAME) * pxPerDegree};
        Vector2 next = _aimPosition + drag;
        if (next.x < w * 0.55f || next.x > w * 0.98f || next.y < h * 0.05f || next.y > h * 0.95f) {
            Input::FeedTouchUp(AIM_FINGER, _aimPosition);
            _aimDown = false;  // down again at the middle next frame
        } else {
            _aimPosition = next;
            Input::FeedTouchMove(AIM_FINGER, _aimPosition);
        }
    }
    // On the body: the cone the chest fills at this distance, at least half a degree.
    float cone = std::max(std::atan2(bodyHalfWidth, std::max(_targetDistance, 0.1f)) * DEGREES, 0.5f);
    bool fire = armed && std::fabs(yaw) < cone && std::fabs(pitch) < cone * 2;
    if (fire != _firing) Input::FeedKey(KeyCode::E, fire);
    _firing = fire;
}

}  // namespace nightshore
