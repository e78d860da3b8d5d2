// Walks the player with the left-half touch joystick (direction only: any offset from the touch-down
// point is full speed), applies gravity and jumps. Sits on the player object beside its
// CharacterController. Its static `player` is how the rest of the game finds the player's object.
#pragma once

#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "game/core/Engine.h"

namespace game {

class PlayerMovement final : public Component {
    ENGINE_COMPONENT(PlayerMovement)
public:
    static inline Ref<PlayerMovement> _instance;
    static inline Ref<GameObject> player;  // the object this component sits on; set at creation
    static inline float moveSpeed = 10;    // current walking speed, units per second
    static inline float fixedSpeed = 10;   // base walking speed; never changed
    // Desktop controls: the per-frame hook runs the keyboard step instead of the touch step.
    static inline bool useKeyboard = false;

    float groundDistance = 0.1f;  // radius of the ground-check sphere, units
    Ref<Transform> groundCheck;   // point at the feet where the ground check is made
    LayerMask groundMask;         // layers that count as ground

    // Sets the vertical speed for a jump of `_jumpHeight`; no ground check, so it works in mid-air.
    static void Jump();

    // The two per-frame steps; the hook calls one of them (see `useKeyboard`).
    void TouchMove();
    void KeyboardMove();

    // Read-outs for diagnostics and tests.
    Vector3 velocity() const { return _velocity; }
    bool isGround() const { return _isGround; }
    int touchID() const { return _touchID; }
    Vector2 startPos() const { return _startPos; }  // where the joystick finger touched down, pixels

protected:
    void Awake() override;
    void Update() override;

private:
    void CheckGround();
    void Fall(float dt);  // gravity, then the vertical move

    Ref<CharacterController> _characterController;  // on the same object, taken at creation
    float _gravity = -20;                           // units per second squared
    float _jumpHeight = 1;                          // units
    bool _isGround = false;                         // this frame's ground check
    Vector3 _velocity;                              // only y is ever set
    Vector2 _startPos;                              // screen point where the joystick finger touched down, pixels
    int _size = 0;                                  // half the screen width, pixels (integer division)
    int _touchID = -1;                              // finger id of the joystick finger; -1: none
};

}  // namespace game
