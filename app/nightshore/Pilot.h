// The scripted player's pilots share one touch screen. Each does one kind of thing (walk the
// island, glance about, use the items carried, fight, loot) and needs some of the game's controls
// for it: the joystick, the view, the hand (the quick bar, the fire button and the item's other
// buttons). Every frame each pilot bids for the controls it needs with a priority; the arbiter
// grants them highest first, a whole bid or nothing, each control to one pilot. A pilot that loses
// what it held yields at once (lifts its fingers, ends its task), and a control that changes hands
// rests for that frame, so the game always sees the old finger lift before the new one lands: two
// pilots never drag the view, walk or change the item in hand at the same time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace nightshore {

// The game's touch controls as the pilots share them, as bits.
using Controls = unsigned;
namespace control {
constexpr Controls Walk = 1;  // the joystick on the left half
constexpr Controls View = 2;  // look drags on the right half
constexpr Controls Hand = 4;  // what is in hand: quick-bar taps, the fire button, the item's buttons, the bag
}  // namespace control

// How urgent each pilot's wish is; higher wins. One table, so that pilots written apart still rank.
namespace priority {
constexpr int None = 0;  // wants nothing this frame
constexpr int Wander = 10;
constexpr int Glance = 10;
constexpr int Chore = 30;     // a burst at the ground, building, the axe
constexpr int Loot = 40;      // walking to a crate, opening it, sorting the spoils
constexpr int Eat = 50;       // food or water running low, or health well short of its capacity
constexpr int Reload = 60;    // a half-empty magazine while nothing is near
constexpr int Fight = 100;    // an enemy within reach
constexpr int Mend = 105;     // health so low that another strike or two ends the game: heal first
constexpr int Dismiss = 110;  // closing a panel that covers the view, which the fight needs
}  // namespace priority

struct Bid {
    int priority = priority::None;
    Controls controls = 0;
};

// One simulated finger with an id of its own. Never down twice, never lifted and pressed again in
// the same frame (the game would see the second press of an id it has not yet seen end), and no two
// fingers land in the same frame, as two thumbs hardly do: the game takes a press that starts a drag
// to be the newest touch of its frame.
class Finger {
public:
    Finger();  // takes the next free finger id
    int id() const { return _id; }
    bool down() const { return _down; }
    engine::Vector2 at() const { return _at; }
    // Presses at `at` (pixels). False, and nothing happens, when it is down already, was lifted this
    // frame or another finger went down this frame; try again next frame.
    bool Down(engine::Vector2 at);
    void Move(engine::Vector2 at);  // while down
    void Up();                      // lifts it where it is, if down

private:
    int _id;
    bool _down = false;
    engine::Vector2 _at;
    int64_t _upFrame = -1;
};

class Pilot {
public:
    virtual ~Pilot() = default;
    // What it would do this frame: the controls it needs and how urgently. Called on every pilot
    // each frame before any drives, so it should only look, not touch.
    virtual Bid Want(double realSeconds) = 0;
    // It holds every control it bid for this frame: feed the touches. Fingers on a control it held
    // before and no longer bid for are its own to lift here.
    virtual void Drive(double realSeconds) = 0;
    // It lost its controls (or stopped wanting them, or the player left play): lift every finger
    // and end the task, leaving nothing pressed.
    virtual void Yield() = 0;
};

class TouchArbiter {
public:
    // Pilots in order of precedence between equal priorities; they must outlive the arbiter's use.
    void Add(Pilot& pilot);
    // Gathers the bids, makes the losers yield, then drives the winners. Not `playing` (no player
    // in play): everyone yields and nobody drives.
    void BeforeFrame(double realSeconds, bool playing);
    // What `pilot` holds this frame (after BeforeFrame).
    Controls HeldBy(const Pilot& pilot) const;

private:
    struct Entry {
        Pilot* pilot = nullptr;
        Controls held = 0;
        Bid bid;
    };
    std::vector<Entry> _entries;
    std::vector<size_t> _order;      // scratch: entries by priority
    std::vector<Controls> _granted;  // scratch: this frame's grants
};

}  // namespace nightshore
