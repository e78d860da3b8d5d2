// Walks the player with the left-half touch joystick, applies gravity and jumps. Its static
// `player` is how the rest of the game finds the player's object.
#pragma once

#include "game/core/Engine.h"

namespace game {

class PlayerMovement final : public Component {
    ENGINE_COMPONENT(PlayerMovement)
public:
    static inline Ref<PlayerMovement> _instance;
    static inline Ref<GameObject> player;  // the object this component sits on; set at creation
    static inline float moveSpeed = 10;    // current walking speed, units per second
    static inline float fixedSpeed = 10;   // base walking speed; never changed

protected:
    void Awake() override {
        _instance = this;
        player = gameObject();
    }
};

}  // namespace game
