// The night spawner: interval over the nights, the spawn sequence, the pool.
#include <gtest/gtest.h>

#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using game::EnemyManager;

// The argument to SetCreaterTime is a change, not a new value: each -0.5 takes the interval from
// 3.5 to 3.0 and so on down to 0.5, where a further step would give 0 and the floor holds it at
// 0.2.
TEST(EnemyManager, IntervalShrinksHalfASecondANightToAFloorOfAFifth) {
    test::EnemyWorld w;
    const float expected[] = {3.5f, 3.0f, 2.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.2f, 0.2f};
    for (float interval : expected) {
        // As the clock does at 19:00 and 06:00.
        EnemyManager::SetCreaterTime(-0.5f);
        EnemyManager::SetNight(true);
        EXPECT_FLOAT_EQ(w.manager->createrTime(), interval);
        EXPECT_TRUE(w.manager->spawning());
        EnemyManager::SetNight(false);
        EXPECT_FALSE(w.manager->spawning());
    }
}

TEST(EnemyManager, ANightPlacesOneAtOnceThenOneEveryIntervalAllOnTheOneSpawnPoint) {
    test::EnemyWorld w;
    EnemyManager::SetCreaterTime(-0.5f);
    EnemyManager::SetNight(true);
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u) << "the first enemy comes in the same frame";
    Enemy& first = *EnemyManager::enemyList[0];
    EXPECT_EQ(first.curState(), Enemy::State::Move) << "it hunts at once";
    // Spawning fills health from maxHP and then raises maxHP, so the raise shows only at the next
    // spawn.
    EXPECT_EQ(first.curHP(), 100);
    EXPECT_EQ(first.maxHP, 105) << "its next spawn gets 5 more";
    // On the spawn point (the mesh lies a cell above the ground).
    test::ExpectNear(first.transform()->Position(), {0, 0, 30}, 0.25f);
    // 3.45 s stops just short of the 3.5 s interval; the next 0.1 s carries the clock past it, to
    // 3.55 s.
    w.h.RunSeconds(3.45f);
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u);
    w.h.RunSeconds(0.1f);
    ASSERT_EQ(EnemyManager::enemyList.size(), 2u);
    test::ExpectNear(EnemyManager::enemyList[1]->transform()->Position(), {0, 0, 30}, 0.25f);
    // Daybreak: no more spawns; those in play keep hunting.
    EnemyManager::SetNight(false);
    // Longer than one 3.5 s interval, so a spawner still running would have added a third enemy.
    w.h.RunSeconds(4.0f);
    EXPECT_EQ(EnemyManager::enemyList.size(), 2u);
    EXPECT_EQ(w.manager->spawnCount(), 2);
    for (auto& e : EnemyManager::enemyList) {
        EXPECT_NE(e->curState(), Enemy::State::Idle);
        EXPECT_LT(e->transform()->Position().z, 30 - 20) << "still closing in on the player";
    }
}

TEST(EnemyManager, AKilledEnemyReturnsToThePoolAndComesBackNextWithFiveMoreHealth) {
    test::EnemyWorld w;
    EnemyManager::SetNight(true);
    // Nightfall places one enemy at once, and ending the night here keeps others from joining the
    // list during the waits below.
    EnemyManager::SetNight(false);
    Enemy& e = *EnemyManager::enemyList[0];
    int health = e.curHP();
    e.Injured(1000);
    w.h.RunSeconds(1.25f);
    EXPECT_TRUE(e.gameObject()->ActiveSelf()) << "the death clip plays for 1.3 s";
    EXPECT_EQ(EnemyManager::enemyList.size(), 1u);
    w.h.RunSeconds(0.1f);
    EXPECT_FALSE(e.gameObject()->ActiveSelf());
    EXPECT_TRUE(EnemyManager::enemyList.empty());
    EXPECT_EQ(EnemyManager::enemyPool.Count(), 1);

    EnemyManager::SetNight(true);
    ASSERT_EQ(EnemyManager::enemyList.size(), 1u);
    EXPECT_EQ(EnemyManager::enemyList[0].Get(), &e) << "the pooled enemy is the next one taken";
    EXPECT_EQ(e.curHP(), health + 5);
    EXPECT_EQ(e.curState(), Enemy::State::Move);
    // Death switched off the enemy component, its agent and its collider, so reuse has to switch
    // each back on.
    EXPECT_TRUE(e.Enabled());
    EXPECT_TRUE(e.agent()->Enabled());
    EXPECT_TRUE(e.GetComponent<BoxCollider>()->Enabled());
    EXPECT_EQ(e.GetComponent<VertexAnimator>()->currentClip(), Enemy::CLIP_MOVE);
}

TEST(EnemyManager, NightfallWakesEveryListedEnemyEvenOneThatIsDying) {
    test::EnemyWorld w;
    Enemy& a = w.Spawn({0, 0, 30});
    Enemy& b = w.Spawn({10, 0, 30});
    // Init puts it back to Idle. This must follow both Spawn calls, since Spawn itself runs a
    // nightfall and would wake it again.
    a.Init();
    b.Injured(1000);
    EnemyManager::SetNight(true);
    EXPECT_EQ(a.curState(), Enemy::State::Move);
    EXPECT_EQ(b.curState(), Enemy::State::Move) << "set, while its death runs to its end";
    // Just past the 1.3 s death clip: the Move state set at nightfall does not keep the dying
    // enemy in play.
    w.h.RunSeconds(1.35f);
    EXPECT_FALSE(b.gameObject()->ActiveSelf());
}
