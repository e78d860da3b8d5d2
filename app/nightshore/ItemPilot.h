// The headless demo's hands: what the scripted player does with the things it carries. Now and then
// by day it takes the gun and fires a burst at the ground ahead, takes a building piece, looks down
// and holds the fire button to place a few, swings the axe, and eats or drinks when food or water
// runs low (what it carries first). Hurt, it heals with what it carries that gives health (nothing
// else mends the player): when the wound is as deep as a medkit, or health is half gone, while no
// enemy is within reach; and before fighting on when a strike or two more would end the game and
// none is about to strike.
// It selects quick-bar slots and holds the fire button by touching them, like a phone player.
//
// Two stand-ins for what the demo cannot do yet by touch: stacks are moved from the backpack onto
// the quick bar directly (drag and drop), and an axe, food and water the player has not found are
// picked up from the catalogue (the loot it would have searched).
#pragma once

#include "app/nightshore/Pilot.h"

namespace game {
class Item;
}

namespace nightshore {

class ItemPilot final : public Pilot {
public:
    static constexpr float EAT_BELOW = 0.8f;     // food or water share under which it eats or drinks
    static constexpr int HEAL_WOUND = 40;        // health short of the capacity that is worth a medkit
    static constexpr int MEND_BELOW = 35;        // health at or under which healing outranks the fight,
    static constexpr float MEND_CLEARANCE = 15;  // units: unless an enemy is this near

    Bid Want(double realSeconds) override;
    void Drive(double realSeconds) override;
    void Yield() override;

    // A task is under way: it owns the hand (and the view's pitch, but while eating).
    bool busy() const { return _task != Task::None; }
    int sessions() const { return _sessions; }

    enum class Task { None, Burst, Build, Axe, Eat, Heal };

private:
    enum class Step { Select, Aim, Hold, Settle };

    Task Due(double t) const;  // the task whose time has come, if any
    static Bid BidFor(Task task);
    static bool Hurt();            // health low enough to spend a use on
    static bool Critical();        // health low enough to heal before fighting on
    static bool CarriesHealing();  // on the quick bar or in the backpack
    void Begin(Task task, double t);
    void Run(double t);
    void End();
    bool Ready(Task task);  // the task's stack is on its slot (moved or picked up if need be)
    bool ReadyToEat();
    bool ReadyToHeal();
    bool PickUp(game::Item& item);
    bool Uses() const { return _task == Task::Eat || _task == Task::Heal; }  // a consumable's use
    float TargetPitch() const;
    float HoldSeconds() const;
    bool AimTowards(float pitchDegrees);  // true once the view is there

    Task _task = Task::None;
    Step _step = Step::Select;
    double _stepStart = 0;
    int _slot = 0;
    Finger _hand;  // taps on slots and the fire button
    Finger _look;  // looking down at the ground to build
    double _nextBurst = 12, _nextBuild = 25, _nextAxe = 48, _nextEat = 0, _nextHeal = 0;
    int _sessions = 0;
};

}  // namespace nightshore
