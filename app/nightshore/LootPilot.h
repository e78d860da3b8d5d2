// The headless demo's looter: by day, once a supply crate has come down on land, it walks to it
// with the joystick, turns the view onto it, presses use, waits out the search and opens it. Then,
// all by touches on the inventory view as a phone player does it, it drags the spoils into empty
// backpack slots (rounds for a gun it carries first; a second gun or axe of a kind it has stays in
// the crate; with the backpack full, it throws out rounds no gun it carries fires to make room for
// rounds one does), drags one of them onto the quick bar, drags one
// it has no need of out over the world and confirms throwing it away (never rounds for a gun it
// carries), leaves the rest of the crate, and takes an item from the creative catalogue into an
// empty backpack slot. A night or an enemy puts the errand off; a crate it cannot reach is given up
// until the next morning re-arms it.
#pragma once

#include <vector>

#include "app/nightshore/Pilot.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "game/inventory/UseItem.h"

namespace nightshore {

// What the looter did in a run.
struct LootTally {
    int cratesOpened = 0;
    int bonusOpens = 0;      // of those, opened with the four bonus items
    int itemsLooted = 0;     // dragged from a crate into the backpack
    int quickBarMoves = 0;   // dragged from the backpack onto the quick bar
    int discarded = 0;       // dragged over the world and thrown away
    int roomMade = 0;        // of those, rounds no gun carried fires, for rounds one does
    int catalogueFills = 0;  // new copies dragged from the catalogue into the backpack
    int cratesGivenUp = 0;   // walked towards and not reached
    int roundsLooted = 0;    // in the ammunition stacks of the items looted
    int gunsLooted = 0;
};

class LootPilot final : public Pilot {
public:
    static constexpr int WALK_FINGER = 5;  // the joystick
    static constexpr int LOOK_FINGER = 6;  // turning the view onto the crate
    static constexpr int HAND_FINGER = 7;  // taps and drags on the HUD

    // Feeds this frame's touches; call before App::Tick. `free`: the player is in play and nothing
    // more pressing (a fight) needs the fingers. True while it drives the player: the walker, the
    // look drags and the item tasks then wait.
    bool BeforeFrame(double realSeconds, bool free);

    // On the shared touches (Pilot.h): an errand under way, or a crate to head for, bids for all
    // three controls. Outbid, it lets go; an open inventory view is then closed first of all, as it
    // covers the half of the screen the view is turned with.
    Bid Want(double realSeconds) override;
    void Drive(double realSeconds) override { BeforeFrame(realSeconds, true); }
    void Yield() override;

    const LootTally& tally() const { return _tally; }

private:
    enum class Phase {
        Idle,
        Walk,       // joystick towards the crate, the view turned towards it
        Face,       // standing, the view brought onto the crate until the aim ray names it
        Search,     // use pressed; waiting for the open dialog
        Opening,    // "Open" pressed; waiting for the spoils
        ToBag,      // spoils into empty backpack slots
        MakeRoom,   // the backpack full: rounds no gun carried fires thrown out for rounds one does
        ToQuick,    // one looted item onto the quick bar
        Discard,    // one looted item dragged over the world
        Confirm,    // answering the discard question
        Leave,      // leaving the rest of the crate
        Catalogue,  // the catalogue opened on its supplies page
        FromCatalogue,
        CloseUp,  // catalogue and inventory view closed again
    };

    // One finger's touch: pressed at `from`, slid to `to` over `frames` frames, held a frame
    // there and lifted. A tap is a gesture of no frames.
    struct Gesture {
        engine::Vector2 from, to;
        int frames = 0, at = -1;  // at -1: none running
    };

    void Begin(Phase phase, double t);
    void Stop();  // every finger up (a drag in flight is cancelled, so nothing is dropped)
    // Lets go of the errand; `giveUp` (a crate it could not get to) leaves that crate alone until
    // the next morning re-arms it. A fight or the night only puts the errand off.
    void Abandon(double t, bool giveUp = true);
    game::UseItem* FindCrate();
    bool StrayQuestion() const;  // the throw-away question is up and no drag of ours asked it
    bool OurQuestion() const;    // a step that throws something away asks it
    void Walk(double t);
    void Face(double t);
    bool TurnTowards(engine::Vector2 degrees);  // right and up; true once within a degree or two
    void Tap(engine::Vector2 at) { Drag(at, at, 0); }
    void Drag(engine::Vector2 from, engine::Vector2 to, int frames);
    // Drags backpack slot `slot` out over the world, which asks whether to throw it away; false,
    // and nothing done, for no slot (-1) or no open world to drop it on.
    bool ThrowOut(int slot, engine::Transform* bagSlots);
    bool Gesturing() const { return _gesture.at >= 0; }
    void StepGesture();
    void Inventory(double t);

    Phase _phase = Phase::Idle;
    double _now = 0;  // the time of the last bid
    double _phaseStart = 0, _nextLook = 0, _settleUntil = 0;
    bool _bonus = false;       // the crate being opened gets the bonus
    bool _noRoom = false;      // making room in the backpack failed for this crate
    int _step = 0;             // progress within a phase
    std::vector<int> _looted;  // backpack slots filled from the crate
    engine::Ref<game::UseItem> _crate;
    std::vector<engine::Ref<game::UseItem>> _givenUp;  // since the morning of _givenUpDay
    int _givenUpDay = 0;
    engine::Vector2 _lastPosition;
    double _lastProgress = 0;
    bool _walkDown = false, _lookDown = false;
    engine::Vector2 _walkAnchor, _lookAt;
    Gesture _gesture;
    int _bagSlot = -1, _quickSlot = -1, _dragFrom = -1;  // slots of the drag in flight
    engine::Ref<game::Item> _dragged;                    // what the drag in flight carries
    LootTally _tally;
};

}  // namespace nightshore
