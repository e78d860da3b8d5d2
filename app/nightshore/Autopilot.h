// The headless demo's scripted player: it walks the player about the island with the touch
// joystick (a finger held on the left half) and looks around with drags on the right half, the
// way a person on a phone would. Deterministic for a seed. It drives Input only; the game's own
// touch controls do the walking and turning.
#pragma once

#include <cstdint>
#include <functional>

#include "app/nightshore/ItemPilot.h"
#include "app/nightshore/LootPilot.h"
#include "app/nightshore/NightWatch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace nightshore {

class Autopilot {
public:
    static constexpr int JOYSTICK_FINGER = 1;
    static constexpr int LOOK_FINGER = 2;
    static constexpr float JOYSTICK_REACH = 80;  // pixels from the anchor the joystick finger moves

    // `groundHeight(x, z)`: the land's height (sea level 0), used to keep waypoints ashore; null
    // keeps them within `wanderRadius` of the centre.
    explicit Autopilot(uint32_t seed, std::function<float(float, float)> groundHeight = nullptr);

    float wanderRadius = 60;       // units around the island's centre
    float minGroundHeight = 1.5f;  // waypoints stand at least this high above the sea

    // Feeds this frame's touches; call before App::Tick. `realSeconds` is the simulated time.
    void BeforeFrame(double realSeconds);

    // Where the player is heading (world x, z) and how many waypoints it has reached.
    engine::Vector2 waypoint() const { return _waypoint; }
    int waypointsReached() const { return _reached; }
    const ItemPilot& items() const { return _items; }
    const NightWatch& watch() const { return _watch; }
    const LootPilot& loot() const { return _loot; }

private:
    void PickWaypoint();
    void SteerJoystick(engine::Vector3 position, engine::Vector3 forward, engine::Vector3 right);
    void Look(double realSeconds);
    uint32_t Next();
    float Uniform(float lo, float hi);

    std::function<float(float, float)> _groundHeight;
    uint32_t _state;
    engine::Vector2 _waypoint;
    bool _hasWaypoint = false;
    engine::Vector2 _joystickAnchor;  // pixels; set from the screen size when the finger goes down
    bool _joystickDown = false;
    double _restUntil = 0;  // standing still until this time
    double _nextRest = 20;  // next pause
    double _lookStart = 4;  // next look drag begins
    double _lookEnd = 0;
    engine::Vector2 _lookPosition;  // pixels, the look finger
    engine::Vector2 _lookVelocity;  // pixels per frame of the current drag
    bool _lookDown = false;
    engine::Vector3 _lastProgressPosition;
    double _lastProgressTime = 0;
    int _reached = 0;
    ItemPilot _items;   // what it does with the things it carries
    NightWatch _watch;  // fights the enemies that come near; walking and glancing wait meanwhile
    LootPilot _loot;    // by day, walks to a crate that has come down and loots it
};

}  // namespace nightshore
