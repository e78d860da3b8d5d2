// The headless autopilot's defence. When an enemy comes within reach it takes the gun in hand
// (touching its quick-bar slot), turns the view onto the nearest enemy with a look drag and holds
// the fire button while the aim is on the body; an empty magazine reloads with the reload button.
// The gun is the best one carried that has rounds (damage over a magazine and its reload), swapped in when the one in
// hand runs dry. An enemy that gets close is backed away from (the joystick pulled back while the
// view faces it; sideways when the ground behind is sea), and so is everything near while the gun
// reloads, and everything at all once no gun has rounds. With nothing near, a half-empty magazine
// is reloaded. Drives Input only, through its own fingers.
#pragma once

#include <functional>
#include <optional>

#include "app/nightshore/Pilot.h"
#include "engine/math/Vector3.h"

namespace game {
class Enemy;
}

namespace nightshore {

class NightWatch final : public Pilot {
public:
    float reach = 40;             // units: enemies nearer than this are fought
    float bodyHalfWidth = 0.22f;  // units: the trigger is held while the aim is this close to the chest
    float tooClose = 8;           // units: an enemy this near is backed away from while firing
    float reloadRoom = 18;        // units: while reloading, an enemy this near is backed away from
    // Whether the player may step onto the ground at world (x, z): land, not sea. Null: anywhere.
    std::function<bool(float, float)> walkable;

    Bid Want(double realSeconds) override;
    void Drive(double realSeconds) override;
    void Yield() override;

    bool fighting() const { return _target != nullptr; }
    bool firing() const { return _firing; }
    bool backingOff() const { return _walk.down(); }

private:
    enum class HandUse { None, Tap, Fire };

    void FindTarget();
    bool WantsRoom() const;  // the fight wants the joystick: back off
    bool Dry() const;        // no gun in hand, or one with no rounds left in it or for it
    int BestGunSlot();       // may move a gun from the bag onto the gun slot
    void Aim();
    void UseHand(bool onTarget);
    void BackOff();
    void Press(std::optional<engine::Vector2> at, HandUse use);  // nothing when not shown
    void Lift();

    const game::Enemy* _target = nullptr;  // this frame's, from Want
    float _targetDistance = 0;             // units from the eye
    bool _reloadOnly = false;              // this frame's bid: a calm reload, no fight
    bool _onTarget = false;
    bool _firing = false;
    bool _noRounds = false;  // no gun carried has rounds: the fight is kept at a distance
    Finger _aim, _hand, _walk;
    HandUse _handUse = HandUse::None;
    engine::Vector2 _walkAnchor;
};

}  // namespace nightshore
