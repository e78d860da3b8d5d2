// Damage traps and power grids: the trigger-volume contact, the per-object interval, the pooled
// effects, on enemies and on the player.
#include "game/enemies/Trap.h"

#include <gtest/gtest.h>

#include "game/enemies/PowerGrid.h"
#include "game/player/PlayerMovement.h"
#include "tests/game/enemies/EnemyFixture.h"

using namespace engine;
using game::Enemy;
using game::PowerGrid;
using game::Trap;

namespace {

// A trap with a 4 x 2 x 4 trigger volume standing at `at`.
template <class T>
T* AddTrap(Vector3 at, int damage, float attackTime, const char* effectName) {
    GameObject* effect = GameObject::Create(effectName);
    effect->tag = "Effect";
    effect->SetActive(false);
    GameObject* trap = GameObject::Create("Trap");
    trap->transform()->SetPosition(at);
    auto* volume = trap->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->center = {0, 1, 0};
    volume->size = {4, 2, 4};
    T* t = trap->AddComponent<T>();
    t->damage = damage;
    t->attackTime = attackTime;
    t->clip = AudioClip::Create(effectName, std::vector<float>(10, 0.1f));
    t->eff = effect;
    return t;
}

const Vector3 TRAPS{20, 0, 20};

// An enemy standing still in the traps at TRAPS (it would chase the player otherwise).
Enemy& Standing(test::EnemyWorld& w) {
    Enemy& e = w.Spawn(TRAPS);
    e.agent()->speed = 0;
    return e;
}

int ActiveNamed(Scene& scene, const std::string& name) {
    int n = 0;
    for (GameObject* g : scene.FindGameObjectsWithTag("Effect")) n += g->name == name;
    return n;
}

}  // namespace

TEST(Trap, HurtsAnEnemyOncePerIntervalWithAnEffectThatGoesBackAfterAFifth) {
    test::EnemyWorld w([] { AddTrap<Trap>(TRAPS, 7, 1.0f, "blood"); });
    Enemy& e = Standing(w);
    const int full = e.curHP();
    w.h.RunSeconds(0.1f);
    EXPECT_EQ(e.curHP(), full - 7);
    EXPECT_EQ(ActiveNamed(w.h.scene(), "blood"), 1);
    w.h.RunSeconds(0.15f);
    EXPECT_EQ(ActiveNamed(w.h.scene(), "blood"), 0) << "the effect is back in its pool after 0.2 s";
    EXPECT_EQ(Trap::_effPool.Count(), 1);
    w.h.RunSeconds(0.7f);  // 0.95 s
    EXPECT_EQ(e.curHP(), full - 7) << "once per interval, however long it stays";
    w.h.RunSeconds(0.1f);
    EXPECT_EQ(e.curHP(), full - 14);
    w.h.RunSeconds(1.0f);
    EXPECT_EQ(e.curHP(), full - 21);
    EXPECT_EQ(w.h.audio().CountOf("blood"), 3);
    w.h.RunSeconds(0.2f);
    EXPECT_EQ(Trap::_effPool.Count(), 1) << "one effect, reused";
}

TEST(Trap, TwoTrapsOfAKindHitIndependentlyEachAtItsOwnInterval) {
    test::EnemyWorld w([] {
        AddTrap<Trap>(TRAPS, 5, 1.0f, "blood");
        AddTrap<Trap>(TRAPS, 3, 0.7f, "blood");
    });
    Enemy& e = Standing(w);
    const int full = e.curHP();
    w.h.RunSeconds(2.05f);  // the first at 0, 1 and 2 s; the second at 0, 0.7 and 1.4 s
    EXPECT_EQ(e.curHP(), full - 3 * 5 - 3 * 3);
}

TEST(Trap, ThePlayerIsHurtPerIntervalByEitherKindButNeverSlowed) {
    for (bool grid : {false, true}) {
        SCOPED_TRACE(grid ? "power grid" : "damage trap");
        test::EnemyWorld w([grid] {
            if (grid) AddTrap<PowerGrid>({0, 0, 0}, 4, 0.5f, "spark");
            else AddTrap<Trap>({0, 0, 0}, 4, 0.5f, "blood");
        });
        const float speed = game::PlayerMovement::moveSpeed;
        w.h.RunSeconds(1.05f);  // hits at 0, 0.5 and 1 s
        EXPECT_EQ(w.hp(), 100 - 12);
        EXPECT_EQ(w.h.audio().CountOf("injured"), 3) << "an injury flash each time";
        EXPECT_EQ(game::PlayerMovement::moveSpeed, speed);
    }
}

TEST(PowerGrid, ShocksCompoundRestartTheWaitAndTheSparkRidesOnTheEnemy) {
    test::EnemyWorld w([] {
        PowerGrid* g = AddTrap<PowerGrid>(TRAPS, 2, 1.0f, "spark");
        g->value2 = 0.5f;
        g->value3 = 1.5f;
    });
    Enemy& e = Standing(w);
    e.agent()->speed = e.moveSpeed();  // standing still only until the first shock
    w.h.Step();
    const float full = e.moveSpeed();
    EXPECT_FLOAT_EQ(e.agent()->speed, full * 0.5f);
    ASSERT_EQ(PowerGrid::_effPool.Count(), 0);
    Transform* spark = nullptr;
    for (int i = 0; i < e.transform()->childCount(); ++i)
        if (e.transform()->GetChild(i)->gameObject()->name == "spark") spark = e.transform()->GetChild(i);
    ASSERT_NE(spark, nullptr) << "the spark is a child of the enemy";
    test::ExpectNear(spark->LocalPosition(), {0, 1, 0});
    EXPECT_TRUE(spark->gameObject()->ActiveSelf());
    w.h.RunSeconds(0.55f);
    EXPECT_FALSE(spark->gameObject()->ActiveSelf()) << "back in the pool after 0.5 s";
    EXPECT_EQ(PowerGrid::_effPool.Count(), 1);
    // Held inside at half speed, the enemy takes the second shock at 1 s.
    e.agent()->speed = 0;
    w.h.RunSeconds(0.5f);
    EXPECT_NEAR(e.curHP(), e.maxHP - 5 - 4, 0) << "two shocks of 2";
    EXPECT_FLOAT_EQ(e.agent()->speed, 0) << "a second shock multiplies what the speed is now";
    e.agent()->speed = full * 0.25f;
    w.h.RunSeconds(1.4f);  // 2.45 s: the first shock's 1.5 s wait was cancelled by the second
    EXPECT_NE(e.agent()->speed, full);
    w.h.RunSeconds(0.2f);
    EXPECT_FLOAT_EQ(e.agent()->speed, full);
    EXPECT_EQ(Trap::_effPool.Count(), 0) << "the damage traps' pool is not the grids'";
}

TEST(Trap, AnEnemyKilledByATrapCountsAsAKill) {
    test::EnemyWorld w([] { AddTrap<Trap>(TRAPS, 1000, 1.0f, "blood"); });
    int kills = game::PlayerState::killEnemy;
    Enemy& e = Standing(w);
    w.h.RunSeconds(0.1f);
    EXPECT_EQ(e.curState(), Enemy::State::Die);
    EXPECT_EQ(game::PlayerState::killEnemy, kills + 1);
    w.h.RunSeconds(1.0f);
    EXPECT_EQ(game::PlayerState::killEnemy, kills + 1) << "a dead enemy's collider is off: no more contacts";
}

// The pools are statics and outlast the scene: a new game, which replaces the scene, finds neither
// kind's pool holding anything of the last game, whether or not it has a trap of that kind yet.
TEST(Trap, ANewGameInheritsNoEffectsFromTheLast) {
    test::EnemyWorld w([] {
        AddTrap<Trap>(TRAPS, 1, 1.0f, "blood");
        AddTrap<PowerGrid>(TRAPS, 1, 1.0f, "spark");
    });
    Standing(w);
    w.h.RunSeconds(0.6f);
    ASSERT_EQ(Trap::_effPool.Count(), 1);
    ASSERT_EQ(PowerGrid::_effPool.Count(), 1);

    w.NewGame([] { AddTrap<PowerGrid>(TRAPS, 1, 1.0f, "spark"); });
    EXPECT_EQ(Trap::_effPool.Count(), 0) << "no damage trap in this game yet";
    EXPECT_EQ(Trap::_effPool.Pop(), nullptr) << "nor a template of the last game to copy";
    EXPECT_EQ(PowerGrid::_effPool.Count(), 0);

    w.NewGame([] { AddTrap<Trap>(TRAPS, 1, 1.0f, "blood"); });
    Standing(w);
    w.h.RunSeconds(0.3f);
    ASSERT_EQ(Trap::_effPool.Count(), 1);
    GameObject* effect = Trap::_effPool.Pop();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->scene(), &w.h.scene()) << "the effect shown came from this game's template";
}
