// The headless demo's scripted player: it walks the player about the island with the touch
// joystick (a finger held on the left half), glances around with drags on the right half, uses
// what it carries and fights the night's enemies, the way a person on a phone would. Deterministic
// for a seed. It drives Input only; the game's own touch controls do the walking and turning.
//
// Each of those is a pilot (Pilot.h) bidding every frame for the controls it needs; the arbiter
// hands them out by priority, so the fight takes the view and the hand from a chore at once and
// the walk waits while the view is turned onto an enemy.
#pragma once

#include <cstdint>
#include <functional>

#include "app/nightshore/ItemPilot.h"
#include "app/nightshore/LootPilot.h"
#include "app/nightshore/NightWatch.h"
#include "app/nightshore/Pilot.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace nightshore {

class Autopilot {
public:
    // `groundHeight(x, z)`: the land's height (sea level 0), used to keep waypoints and steps ashore;
    // null keeps waypoints within `wanderRadius` of the centre and lets steps go anywhere.
    explicit Autopilot(uint32_t seed, std::function<float(float, float)> groundHeight = nullptr);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    float wanderRadius = 60;       // units around the island's centre
    float minGroundHeight = 1.5f;  // waypoints and steps stand at least this high above the sea
    // After a game over: back to the menu from the summary and Start again there, as a player who
    // plays on does. Off: the run ends its days with the summary shown.
    bool replay = false;

    // Feeds this frame's touches; call before App::Tick. `realSeconds` is the simulated time.
    void BeforeFrame(double realSeconds);

    // Where the player is heading (world x, z) and how many waypoints it has reached.
    engine::Vector2 waypoint() const { return _waypoint; }
    int waypointsReached() const { return _reached; }
    const ItemPilot& items() const { return _items; }
    const NightWatch& watch() const { return _watch; }
    const LootPilot& loot() const { return _loot; }
    // The pilots sharing the touches; another pilot joins with pilots().Add(pilot).
    TouchArbiter& pilots() { return _arbiter; }

private:
    // Walks towards a waypoint, pausing now and then.
    class Wander final : public Pilot {
    public:
        explicit Wander(Autopilot& owner) : _owner(owner) {}
        Bid Want(double t) override;
        void Drive(double t) override;
        void Yield() override { _joystick.Up(); }

    private:
        void Steer(engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right);
        Autopilot& _owner;
        Finger _joystick;
        engine::Vector2 _anchor;  // pixels; where the finger went down
        double _restUntil = 0;    // standing still until this time
        double _nextRest = 20;    // next pause
        engine::Vector3 _lastProgressPosition;
        double _lastProgressTime = 0;
    };
    // Looks left and right now and then, bringing the view back to a little below the horizon.
    class Glance final : public Pilot {
    public:
        explicit Glance(Autopilot& owner) : _owner(owner) {}
        Bid Want(double t) override;
        void Drive(double t) override;
        void Yield() override;

    private:
        Autopilot& _owner;
        Finger _finger;
        double _start = 4;  // next look drag begins
        double _end = 0;
        engine::Vector2 _velocity;  // pixels per frame of the current drag
    };

    void Replay(double t);
    void PickWaypoint();
    bool Ashore(float x, float z) const;
    uint32_t Next();
    float Uniform(float lo, float hi);

    std::function<float(float, float)> _groundHeight;
    uint32_t _state;
    engine::Vector2 _waypoint;
    bool _hasWaypoint = false;
    int _reached = 0;
    Wander _wander{*this};
    Glance _glance{*this};
    ItemPilot _items;   // what it does with the things it carries
    NightWatch _watch;  // fights the enemies that come near
    LootPilot _loot;    // by day, walks to a crate that has come down and loots it
    TouchArbiter _arbiter;
    Finger _replayTap;
    double _nextReplayTap = 0;
};

}  // namespace nightshore
