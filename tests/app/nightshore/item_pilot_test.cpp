// The demo's hands, by touch on the real quick bar and fire button: bursts, building, the axe and
// eating, each showing in the counters and gauges the run report prints.
#include <gtest/gtest.h>

#include "app/nightshore/ItemPilot.h"
#include "game/player/PlayerState.h"
#include "tests/game/items/CombatFixture.h"

using combat_test::CombatFixture;

TEST(ItemPilot, FiresBuildsSwingsTheAxeAndEatsWhenFoodRunsLow) {
    CombatFixture fx;
    nightshore::ItemPilot pilot;
    nightshore::TouchArbiter hands;  // the pilot alone on the screen
    hands.Add(pilot);
    int shots = game::PlayerState::fireNum, built = game::PlayerState::buildNum;
    game::PlayerState::SetFood(-0.5f);  // hungry
    float food = game::PlayerState::_instance->food();
    double t = 0;
    for (int frame = 0; frame < 60 * 70; ++frame, t += fx.h.frameSeconds()) {
        hands.BeforeFrame(t, true);
        fx.h.Step();
    }
    EXPECT_GT(game::PlayerState::fireNum, shots);
    EXPECT_GE(game::PlayerState::buildNum, built + 2);
    EXPECT_GE(fx.h.audio().CountOf("axe swing"), 2);
    EXPECT_GT(game::PlayerState::_instance->food(), food);
    EXPECT_FALSE(pilot.busy()) << "every task ends";
}
