// The pilots' sharing of the touch controls: the higher bid wins a control, its old holder lets go
// first, the control rests one frame in between, and a finger never goes down again in the frame
// it was lifted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/nightshore/Pilot.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

using namespace nightshore;

namespace {

// One log shared by all the probes of a test, so the order of calls across pilots shows as well as
// the calls themselves.
struct Record {
    std::vector<std::string> lines;
};

// Bids what it is told and writes down what happens to it.
class Probe final : public Pilot {
public:
    // Keeps the pointer and the reference, so the name and the log must outlive the probe.
    Probe(const char* name, Record& log) : _name(name), _log(log) {}
    // Set directly by the tests between frames; Want hands it over unchanged.
    Bid bid;
    Bid Want(double) override { return bid; }
    void Drive(double) override { _log.lines.push_back(std::string(_name) + " drives"); }
    void Yield() override { _log.lines.push_back(std::string(_name) + " yields"); }

private:
    const char* _name;
    Record& _log;
};

// Runs one engine frame and returns only the lines written in it, since the log is cleared first.
// The first argument to BeforeFrame stays 0, so what changes from call to call is the frame, the
// bids and `playing`.
std::vector<std::string> Frame(TouchArbiter& arbiter, Record& log, bool playing = true) {
    log.lines.clear();
    engine::Time::BeginFrame(1.0f / 60);
    arbiter.BeforeFrame(0, playing);
    return log.lines;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TouchArbiter, HandsEachControlToTheHighestBidWithARestFrameBetweenHolders) {
    Record log;
    Probe walk("walk", log), chore("chore", log), fight("fight", log);
    TouchArbiter arbiter;
    arbiter.Add(fight);
    arbiter.Add(chore);
    arbiter.Add(walk);
    walk.bid = {priority::Wander, control::Walk};
    chore.bid = {priority::Chore, control::Hand | control::View};
    EXPECT_EQ(Frame(arbiter, log), (Lines{"chore drives", "walk drives"})) << "different controls: both";

    // Fight overlaps both holders and outbids them, but this frame holds only their yields: it has
    // nothing yet, and drives from the next frame on.
    fight.bid = {priority::Fight, control::View | control::Hand | control::Walk};
    EXPECT_EQ(Frame(arbiter, log), (Lines{"chore yields", "walk yields"})) << "losers let go; the controls rest";
    EXPECT_EQ(arbiter.HeldBy(fight), 0u);
    EXPECT_EQ(Frame(arbiter, log), (Lines{"fight drives"}));
    EXPECT_EQ(arbiter.HeldBy(fight), control::View | control::Hand | control::Walk);

    // Fight keeps two of its three controls, so it goes on driving without a yield. Walk is freed
    // in the first frame and taken by the walk in the second; chore still bids but stays outbid.
    fight.bid.controls = control::View | control::Hand;  // stops backing off: the walk waits a frame
    EXPECT_EQ(Frame(arbiter, log), (Lines{"fight drives"}));
    EXPECT_EQ(Frame(arbiter, log), (Lines{"fight drives", "walk drives"}));

    // An empty bid gives up everything. The walk shares no control with fight and drives straight
    // through, while chore waits out the rest frame of Hand and View.
    fight.bid = {};
    EXPECT_EQ(Frame(arbiter, log), (Lines{"fight yields", "walk drives"}));
    EXPECT_EQ(Frame(arbiter, log), (Lines{"chore drives", "walk drives"}));

    // The bids still stand, so it is `playing` alone that makes both let go. The second frame is
    // empty because a pilot that holds nothing is not told to yield again.
    EXPECT_EQ(Frame(arbiter, log, false), (Lines{"chore yields", "walk yields"})) << "out of play: all let go";
    EXPECT_EQ(Frame(arbiter, log, false), Lines{});
}

TEST(TouchArbiter, EqualPrioritiesGoByOrderOfJoining) {
    Record log;
    Probe first("first", log), second("second", log);
    TouchArbiter arbiter;
    arbiter.Add(first);
    arbiter.Add(second);
    first.bid = second.bid = {priority::Glance, control::View};
    EXPECT_EQ(Frame(arbiter, log), (Lines{"first drives"}));
    // A second frame shows that the tie does not alternate: the holder keeps the control.
    EXPECT_EQ(Frame(arbiter, log), (Lines{"first drives"}));
}

TEST(Finger, IsNeverPressedAgainInTheFrameItWasLifted) {
    // Input is shared by the whole process, so it is reset here and again at the end to keep
    // touches from passing between tests.
    engine::Input::Reset();
    engine::Time::BeginFrame(1.0f / 60);
    Finger a, b;
    EXPECT_NE(a.id(), b.id());
    EXPECT_TRUE(a.Down({10, 10}));
    EXPECT_FALSE(a.Down({20, 20})) << "down already";
    a.Up();
    EXPECT_FALSE(a.Down({20, 20})) << "lifted this frame";
    EXPECT_FALSE(a.down());
    // Only the new frame lifts the refusal; the same call failed just above.
    engine::Time::BeginFrame(1.0f / 60);
    EXPECT_TRUE(a.Down({20, 20}));
    a.Up();
    engine::Input::Reset();
}
