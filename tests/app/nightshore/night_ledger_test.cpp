// The run report's night ledger, fed snapshots as the runner feeds it one a frame: when the first
// enemy came within reach, what came and fell, and the rounds at nightfall, at their fewest and at
// the end; a night cut short by a game over is told apart from one the run ended in.
#include <gtest/gtest.h>

#include "app/nightshore/NightLedger.h"
#include "app/nightshore/RunReport.h"

using namespace nightshore;

namespace {
SurvivalSnapshot Playing(int day, bool night, int rounds, float nearest, int spawned, int killed) {
    SurvivalSnapshot s;
    s.present = s.playerAlive = true;
    s.day = day;
    s.night = night;
    s.rounds = rounds;
    s.nearestEnemy = nearest;
    s.enemiesSpawned = spawned;
    s.killEnemy = killed;
    return s;
}
}  // namespace

TEST(NightLedger, RecordsEachNightFromNightfallToDaybreakOrGameOver) {
    NightLedger ledger;
    std::vector<NightRecord> nights;
    ledger.Observe(Playing(1, false, 417, -1, 0, 0), 100, nights);
    EXPECT_TRUE(nights.empty()) << "nothing by day";

    ledger.Observe(Playing(1, true, 417, -1, 1, 0), 180, nights);  // nightfall, the first enemy placed
    ledger.Observe(Playing(1, true, 417, 60, 2, 0), 184, nights);
    ledger.Observe(Playing(1, true, 400, NightRecord::CONTACT_DISTANCE - 1, 3, 0), 187.5, nights);
    ledger.Observe(Playing(1, true, 250, 10, 30, 20), 250, nights);
    ledger.Observe(Playing(2, true, 260, 30, 40, 35), 300, nights);  // past midnight, a stack looted meanwhile
    EXPECT_TRUE(ledger.open());
    ledger.Observe(Playing(2, false, 260, -1, 47, 47), 345, nights);  // daybreak
    EXPECT_FALSE(ledger.open());
    ledger.Observe(Playing(2, false, 260, 5, 47, 47), 346, nights);  // a leftover by day changes nothing
    ASSERT_EQ(nights.size(), 1u);
    const NightRecord& first = nights[0];
    EXPECT_EQ(first.day, 1);
    EXPECT_DOUBLE_EQ(first.nightfallSeconds, 180);
    EXPECT_DOUBLE_EQ(first.firstContactSeconds, 7.5);
    EXPECT_EQ(first.spawned, 47) << "the first one, placed in the nightfall frame, counts";
    EXPECT_EQ(first.killed, 47);
    EXPECT_EQ(first.roundsAtNightfall, 417);
    EXPECT_EQ(first.fewestRounds, 250);
    EXPECT_EQ(first.roundsAtEnd, 260);
    EXPECT_TRUE(first.survived);
    EXPECT_FALSE(first.fell);

    // The next night ends in a game over; no enemy ever came near.
    ledger.Observe(Playing(2, true, 260, 80, 48, 47), 540, nights);
    SurvivalSnapshot over = Playing(2, true, 0, -1, 50, 47);
    over.playerAlive = false;
    ledger.Observe(over, 550, nights);
    ASSERT_EQ(nights.size(), 2u);
    EXPECT_TRUE(nights[1].fell);
    EXPECT_FALSE(nights[1].survived);
    EXPECT_LT(nights[1].firstContactSeconds, 0);
    EXPECT_EQ(nights[1].spawned, 3);
    EXPECT_EQ(nights[1].roundsAtEnd, 260) << "the rounds of the last frame in play";
    EXPECT_NE(NightText(nights[1]).find("the player fell"), std::string::npos);
    EXPECT_NE(NightText(nights[1]).find("no enemy came near"), std::string::npos);

    // A night the run ends in is neither survived nor lost; the new game's counts start from zero.
    ledger.Observe(Playing(1, true, 417, -1, 1, 0), 900, nights);
    ASSERT_EQ(nights.size(), 3u);
    EXPECT_TRUE(ledger.open());
    EXPECT_FALSE(nights[2].survived || nights[2].fell);
    EXPECT_EQ(nights[2].spawned, 1);
    EXPECT_EQ(NightText(nights[2]).find("the player fell"), std::string::npos);
}
