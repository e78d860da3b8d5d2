/*
 * Gathers look input from touch, mouse and gamepad into a stored pitch and yaw, which ApplyAngles
 * writes out as rotations. The static helpers reach the same state through _instance, set in
 * Start; without it they do nothing, except that Ray logs an error and returns false. SetLimitX
 * and SetLimitY change only the stored numbers, so a nudge becomes visible when a look step next
 * runs.
 */
#include "game/player/PlayerCamera.h"

#include "engine/physics/Physics.h"
#include "game/core/RayManager.h"
#include "game/player/PlayerState.h"

namespace game {

namespace {
const bool keptDefaults = App::KeepDefault(PlayerCamera::canRota, PlayerCamera::rotaSpeed, PlayerCamera::useMouse);
}  // namespace

void PlayerCamera::Start() {
    _instance = this;
    _size = Screen::width() / 2;
}

void PlayerCamera::Update() {
    // Tested before canRota, so sinking ends the game even while looking is suspended.
    if (transform()->Position().y < WATER_HEIGHT) {
        PlayerState::Over();
        if (!gameObject()->ActiveInHierarchy()) return;  // the player (and this camera) left play
    }
    if (!canRota) return;
    if (useMouse) MouseLook();
    else TouchLook();
    // A game controller's right stick looks too, in either scheme.
    if (Vector2 stick = Input::GetGamepadStick(true); stick.SqrMagnitude() > 0) {
        // The stick reports a held position, so it is scaled by frame time: full deflection for
        // 0.02 s at sensitivity 1 turns 3 degrees.
        float step = STICK_DEGREES_PER_SECOND * rotaSpeed * Time::deltaTime();
        _limitX += stick.y * step;
        _limitY += stick.x * step;
        ApplyAngles();
    }
}

void PlayerCamera::TouchLook() {
    Vector2 delta;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Began && !RayManager::IsPointerOverUIObject(i) &&
            touch.position.x > float(_size)) {
            _touchID = touch.fingerId;
            Log::Info("Look finger down: " + std::to_string(_touchID));
            break;
        }
        if (touch.phase == TouchPhase::Ended && touch.fingerId == _touchID) {
            // Ends the drag, so a later touch that reuses this finger id turns nothing unless it
            // begins on the right half.
            _touchID = -1;
            continue;
        }
        if (touch.phase == TouchPhase::Moved && touch.fingerId == _touchID) delta = touch.deltaPosition / 10;
    }
    _limitX += rotaSpeed * delta.y;
    _limitY += rotaSpeed * delta.x;
    ApplyAngles();
}

void PlayerCamera::MouseLook() {
    _limitX += Input::GetAxis("Mouse Y") * rotaSpeed;
    _limitY += Input::GetAxis("Mouse X") * rotaSpeed;
    ApplyAngles();
}

void PlayerCamera::ApplyAngles() {
    // The stored angle itself is clamped, so no excess builds up: 78 plus 10 is kept as 80, and a
    // following -5 gives 75 at once.
    _limitX = Mathf::Clamp(_limitX, MIN_PITCH, MAX_PITCH);
    // The sign flips because stored pitch is positive upwards. Yaw goes to the player instead,
    // which also turns the axes PlayerMovement walks along.
    transform()->SetLocalRotation(Quaternion::Euler(-_limitX, 0, 0));
    if (player) player->transform()->SetRotation(Quaternion::Euler(0, _limitY, 0));
}

void PlayerCamera::SetLimitX(float delta) {
    if (_instance) _instance->_limitX += delta;
}

void PlayerCamera::SetLimitY(float delta) {
    if (_instance) _instance->_limitY += delta;
}

void PlayerCamera::SetFov(float angle) {
    if (!_instance) return;
    if (_instance->playerCamera) _instance->playerCamera->fieldOfView = angle;
    if (_instance->reticle) _instance->reticle->SetActive(angle != AIM_FOV);
}

bool PlayerCamera::Ray(RaycastHit& hit, float maxDistance) {
    // Cleared first, so the early return cannot leave the caller with an earlier hit.
    hit = RaycastHit{};
    if (!_instance) {
        Log::Error("PlayerCamera::Ray: there is no player camera in this scene");
        return false;
    }
    Transform* eye = _instance->transform();
    _instance->_ray = engine::Ray(eye->Position(), eye->Forward());
    return Physics::Raycast(_instance->_ray, hit, maxDistance, _instance->mask);
}

}  // namespace game
