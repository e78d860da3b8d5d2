/*
 * Moves the player by a touch or a keyboard step each frame. Both steps read a direction, refresh
 * the ground state, move horizontally and finish with Fall, which adds gravity to _velocity and
 * moves the controller a second time. Jump only sets the vertical speed, so the rise itself
 * happens in the next Fall. Awake publishes _instance and `player`, and PlayerState uses the
 * latter to take the player out at game over.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/physics/Physics.h"
#include "game/core/RayManager.h"

namespace game {

namespace {
const bool keptDefaults =
    App::KeepDefault(PlayerMovement::moveSpeed, PlayerMovement::fixedSpeed, PlayerMovement::useKeyboard);
}  // namespace

void PlayerMovement::Awake() {
    _instance = this;
    _characterController = GetComponent<CharacterController>();
    player = gameObject();
    _size = Screen::width() / 2;
    if (!_characterController) Log::Error("PlayerMovement on '" + gameObject()->name + "': no CharacterController");
}

void PlayerMovement::Update() {
    if (useKeyboard) KeyboardMove();
    else TouchMove();
}

void PlayerMovement::Jump() {
    if (!_instance) {
        Log::Error("PlayerMovement::Jump: there is no player movement in this scene");
        return;
    }
    // From v² = 2·|gravity|·height: height 1 and gravity -20 give the root of 40, about 6.32 units
    // per second. Gravity must stay negative for the root to exist.
    _instance->_velocity.y = std::sqrt(_instance->_jumpHeight * -2 * _instance->_gravity);
}

void PlayerMovement::CheckGround() {
    Vector3 at = groundCheck ? groundCheck->Position() : transform()->Position();
    _isGround = Physics::CheckSphere(at, groundDistance, groundMask);
    // Only a downward speed is replaced, so a jump survives while the sphere still touches the
    // ground.
    if (_isGround && _velocity.y < 0) _velocity.y = -2;  // keeps the controller pressed onto slopes
}

void PlayerMovement::Fall(float dt) {
    // Speed is updated before the move: from -2 with dt 0.02 it becomes -2.4, a drop of 0.048
    // units.
    _velocity.y += dt * _gravity;
    if (_characterController) _characterController->Move(_velocity * dt);
}

void PlayerMovement::TouchMove() {
    Vector3 move;
    for (int i = 0; i < Input::touchCount(); ++i) {
        Touch touch = Input::GetTouch(i);
        // PlayerCamera claims touches that begin right of the middle, so the two thumbs stay
        // apart; a touch exactly on the middle starts neither.
        if (touch.phase == TouchPhase::Began && !RayManager::IsPointerOverUIObject(i) &&
            touch.position.x < float(_size)) {
            _startPos = touch.position;
            _touchID = touch.fingerId;
            Log::Info("Joystick finger down: " + std::to_string(_touchID));
            break;
        }
        if (touch.phase == TouchPhase::Ended && touch.fingerId == _touchID) {
            _touchID = -1;
            break;
        }
        if (touch.fingerId == _touchID) {
            // Normalising drops the distance: an offset of (30, 40) becomes 0.6 sideways and 0.8
            // forward.
            Vector2 dir = (touch.position - _startPos).Normalized();
            move = transform()->Right() * dir.x + transform()->Forward() * dir.y;
        }
    }
    // A game controller's left stick walks too, in either scheme.
    if (Vector2 stick = Input::GetGamepadStick(false); stick.SqrMagnitude() > 0)
        move = transform()->Right() * stick.x + transform()->Forward() * stick.y;
    CheckGround();
    float dt = Time::deltaTime();
    if (_characterController) _characterController->Move(move * dt * moveSpeed);
    Fall(dt);
}

void PlayerMovement::KeyboardMove() {
    CheckGround();
    float dt = Time::deltaTime();
    Vector3 move =
        transform()->Right() * Input::GetAxis("Horizontal") + transform()->Forward() * Input::GetAxis("Vertical");
    // The stick replaces the keyboard direction rather than adding to it, so using both does not
    // add their speeds.
    if (Vector2 stick = Input::GetGamepadStick(false); stick.SqrMagnitude() > 0)
        move = transform()->Right() * stick.x + transform()->Forward() * stick.y;
    if (_characterController) _characterController->Move(move * moveSpeed * dt);
    // Needs the result of CheckGround above, and comes before Fall so that the jump lifts the
    // player in this same frame.
    if (Input::GetButtonDown("Jump") && _isGround) Jump();
    Fall(dt);
}

}  // namespace game
