// The headless autopilot's defence: when an enemy comes within reach it stops walking, turns the
// view onto the nearest one with a look drag (as a thumb on the right half would) and holds the
// fire key while the aim is on it, until none is near. Drives Input only.
#pragma once

#include "engine/math/Vector2.h"

namespace game {
class Enemy;
}

namespace nightshore {

class NightWatch {
public:
    static constexpr int AIM_FINGER = 5;
    float reach = 40;             // units: enemies nearer than this are fought
    float bodyHalfWidth = 0.22f;  // units: the trigger is held while the aim is this close to the chest
    float tooClose = 7;           // units: an enemy this near is backed away from while firing

    // Finds the nearest standing enemy within reach; true when there is one.
    bool Threatened();
    // Turns the view onto it; with `armed` (a gun in hand) the trigger is held while on target.
    void Fight(bool armed);
    // Lifts the aim finger and lets go of the trigger.
    void Release();

    bool firing() const { return _firing; }
    // The fought enemy is within `tooClose`: walk back from it (the view faces it) if the ground allows.
    bool backOff() const { return _target && _targetDistance < tooClose; }

private:
    const game::Enemy* _target = nullptr;  // this frame's, from Threatened
    float _targetDistance = 0;             // units from the eye
    bool _aimDown = false;
    bool _firing = false;
    engine::Vector2 _aimPosition;  // pixels, the aim finger
};

}  // namespace nightshore
