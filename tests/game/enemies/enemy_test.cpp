// The enemy's state machine on a real navigation mesh: wake and strike thresholds, the delayed
// blow, death, shocks.
#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using State = game::Enemy::State;

// Reach runs from the enemy's feet to the player's: the same whether the player's object sits at
// its feet (the fixture's) or at its capsule's centre a unit up (the game's).
TEST(Enemy, WakeAndStrikeThresholds) {
    struct Case {
        State from;
        float distance;  // units from the player, on the ground
        State to;
    } cases[] = {
        {State::Move, 1.5f, State::Move},    // squared 2.25: out of reach
        {State::Move, 1.4f, State::Attack},  // squared 1.96: strikes
        {State::Idle, 20.1f, State::Idle},   // too far to wake
        {State::Idle, 19.9f, State::Move},   // wakes, and chases
        {State::Idle, 1.0f, State::Attack},  // wakes and strikes in the same frame
    };
    for (bool centred : {false, true})
        for (const Case& c : cases) {
            test::EnemyWorld w;
            if (centred) {
                w.player->GetComponent<CharacterController>()->center = {};
                w.player->transform()->SetPosition({0, 1, 0});  // a 2-unit capsule standing on the ground
            }
            Enemy& e = w.Spawn({0, 0, c.distance});
            if (c.from == State::Idle) e.Init();  // back to Idle, as nothing in play does
            ASSERT_EQ(e.curState(), c.from);
            w.h.Step();
            EXPECT_EQ(e.curState(), c.to) << "from " << int(c.from) << " at " << c.distance << " units"
                                          << (centred ? ", player's origin at its centre" : "");
            if (c.to == State::Attack) {
                EXPECT_FALSE(e.agent()->Enabled()) << "a strike at the player stops the agent";
            }
        }
}

TEST(Enemy, TheBlowLandsHalfASecondLaterEvenIfThePlayerStepsAway) {
    test::EnemyWorld w;
    Enemy& e = w.Spawn({0, 0, 1.2f});
    w.h.Step();
    ASSERT_EQ(e.curState(), State::Attack);
    EXPECT_EQ(w.h.audio().CountOf("enemy strike"), 1);
    w.h.RunSeconds(0.2f);
    w.player->transform()->SetPosition({0, 0, -10});  // out of reach
    w.h.RunSeconds(0.25f);
    EXPECT_EQ(w.hp(), 100) << "not before 0.5 s";
    w.h.RunSeconds(0.1f);
    EXPECT_GE(w.hp(), 80);
    EXPECT_LE(w.hp(), 90);
    EXPECT_EQ(w.h.audio().CountOf("injured"), 1) << "with the injury flash";
    // Held in the strike for 1.2 s, then chasing again with its agent.
    w.h.RunSeconds(0.55f);
    EXPECT_EQ(e.curState(), State::Attack);
    w.h.RunSeconds(0.1f);
    EXPECT_EQ(e.curState(), State::Move);
    EXPECT_TRUE(e.agent()->Enabled());
}

TEST(Enemy, AStayingPlayerIsStruckEveryStrikeHold) {
    test::EnemyWorld w;
    Enemy& e = w.Spawn({0, 0, 1.2f});
    // Keep the enemy where it is: it would otherwise walk into the player.
    e.agent()->speed = 0;
    w.h.RunSeconds(1.2f + 1.2f + 0.55f);  // strikes at 0, 1.2 and 2.4 s; blows at 0.5, 1.7, 2.9
    EXPECT_EQ(w.h.audio().CountOf("enemy strike"), 3);
    EXPECT_EQ(w.h.audio().CountOf("injured"), 3);
    EXPECT_GE(w.hp(), 100 - 60);
    EXPECT_LE(w.hp(), 100 - 30);
}

TEST(Enemy, KilledWithinTheHalfSecondItDealsNoBlowAndDiesOnce) {
    test::EnemyWorld w;
    int killsBefore = game::PlayerState::killEnemy;
    Enemy& e = w.Spawn({0, 0, 1.2f});
    w.h.Step();
    ASSERT_EQ(e.curState(), State::Attack);
    w.h.RunSeconds(0.3f);
    e.Injured(e.curHP());  // damage equal to the health left kills
    EXPECT_EQ(e.curState(), State::Die);
    EXPECT_EQ(e.curHP(), 0);
    EXPECT_FALSE(e.Enabled());
    EXPECT_FALSE(e.agent()->Enabled());
    EXPECT_FALSE(e.GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(game::PlayerState::killEnemy, killsBefore + 1);
    e.Injured(50);  // a second hit while it falls
    EXPECT_EQ(e.curHP(), 0);
    EXPECT_EQ(game::PlayerState::killEnemy, killsBefore + 1) << "no second kill";
    w.h.RunSeconds(0.4f);
    EXPECT_EQ(w.hp(), 100) << "a dead enemy's blow never lands";
    w.h.RunSeconds(0.8f);  // past the 1.2 s the strike would have held it
    EXPECT_EQ(e.curState(), State::Die) << "the pending return to the chase was stopped";
}

TEST(Enemy, AHitWakesAnIdleEnemyButDoesNotInterruptAStrike) {
    test::EnemyWorld w;
    Enemy& far = w.Spawn({0, 0, 30});
    far.Init();
    far.Injured(10);
    EXPECT_EQ(far.curState(), State::Move);
    EXPECT_EQ(far.curHP(), far.maxHP - 10);
    Enemy& near = w.Spawn({0, 0, 1.2f});
    w.h.Step();
    ASSERT_EQ(near.curState(), State::Attack);
    near.Injured(10);
    EXPECT_EQ(near.curState(), State::Attack);
}

TEST(Enemy, ShocksCompoundAndTheSpeedReturnsThreeSecondsAfterTheLast) {
    test::EnemyWorld w;
    Enemy& e = w.Spawn({0, 0, 30});
    const float full = e.moveSpeed();
    e.InjuredSlowDown(1, 0.5f, 3);
    EXPECT_FLOAT_EQ(e.agent()->speed, full * 0.5f);
    w.h.RunSeconds(1.0f);
    e.InjuredSlowDown(1, 0.5f, 3);
    EXPECT_FLOAT_EQ(e.agent()->speed, full * 0.25f);
    w.h.RunSeconds(2.95f);  // 3.95 s after the first shock: the first wait was cancelled
    EXPECT_FLOAT_EQ(e.agent()->speed, full * 0.25f);
    w.h.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(e.agent()->speed, full);
}

TEST(Enemy, ChasesThePlayerOverTheMesh) {
    test::EnemyWorld w;
    Enemy& e = w.Spawn({20, 0, 20});
    w.h.Step();
    EXPECT_EQ(e.agent()->pathStatus(), NavMeshPathStatus::PathComplete);
    float before = Vector3::SqrDistance(e.transform()->Position(), w.player->transform()->Position());
    w.h.RunSeconds(1.0f);
    float after = Vector3::SqrDistance(e.transform()->Position(), w.player->transform()->Position());
    EXPECT_LT(std::sqrt(after), std::sqrt(before) - 6) << "about 9 units a second toward the player";
    w.h.RunSeconds(3.0f);
    EXPECT_GT(w.h.audio().CountOf("enemy strike"), 0) << "it reached the player and struck";
}
