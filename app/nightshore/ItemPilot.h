// The headless demo's hands: what the scripted player does with the things it carries. Now and then
// it takes the gun and fires a burst at the ground ahead, takes a building piece, looks down and
// holds the fire button to place a few, swings the axe, and eats or drinks when food runs low. It
// selects quick-bar slots and holds the fire button by touching them, like a phone player.
//
// Two stand-ins for what the demo cannot do yet by touch: stacks are moved from the backpack onto
// the quick bar directly (drag and drop), and an axe and food the player has not found are picked up
// from the catalogue (the loot it would have searched).
#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"

namespace game {
class Item;
}

namespace nightshore {

class ItemPilot {
public:
    static constexpr int HAND_FINGER = 3;     // taps on slots and the fire button
    static constexpr int LOOK_FINGER = 4;     // looking down at the ground to build
    static constexpr float EAT_BELOW = 0.8f;  // food share under which it eats

    // Feeds this frame's touches; call before App::Tick. `playing`: the player is in play.
    void BeforeFrame(double realSeconds, bool playing);
    // While busy it owns the view's pitch; the walker's look drags wait.
    bool busy() const { return _task != Task::None; }
    // For a fight: drops what it was doing and takes the gun from its slot (moving one there from
    // the backpack if need be). True once a gun is in hand.
    bool HoldGun();

    int sessions() const { return _sessions; }

private:
    enum class Task { None, Burst, Build, Axe, Eat };
    enum class Step { Select, Aim, Hold, Settle };
    // Quick-bar slots the pilot keeps its things in.
    static constexpr int GUN_SLOT = 0, PIECE_SLOT = 1, AXE_SLOT = 2, FOOD_SLOT = 3;

    void Begin(Task task, double t);
    void Run(double t);
    void End();
    bool Ready(Task task);  // the task's stack is on its slot (moved or picked up if need be)
    float TargetPitch() const;
    float HoldSeconds() const;
    void Tap(engine::Vector2 at);
    bool AimTowards(float pitchDegrees);  // true once the view is there

    Task _task = Task::None;
    Step _step = Step::Select;
    double _stepStart = 0;
    int _slot = 0;
    bool _fingerDown = false;  // HAND_FINGER is down (a tap or a held fire button)
    engine::Vector2 _fingerAt;
    bool _lookDown = false;
    engine::Vector2 _lookAt;
    double _nextBurst = 12, _nextBuild = 25, _nextAxe = 48, _nextEat = 0;
    int _sessions = 0;
};

}  // namespace nightshore
