// The demo's hands, by touch on the real quick bar and fire button: bursts, building, the axe and
// eating, each showing in the counters and gauges the run report prints.
#include <gtest/gtest.h>

#include "app/nightshore/ItemPilot.h"
#include "game/enemies/EnemyManager.h"
#include "game/player/PlayerState.h"
#include "tests/game/items/CombatFixture.h"

using combat_test::CombatFixture;
using namespace engine;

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

// Nothing but a use mends the player, so a hurt scripted player heals with what it carries: the
// medkit from the backpack for a deep wound, ahead of the fight once health is critical, and never
// one it does not have.
TEST(ItemPilot, HealsWithWhatItCarriesAndAheadOfTheFightWhenCritical) {
    CombatFixture fx;
    nightshore::ItemPilot pilot;
    nightshore::TouchArbiter hands;
    hands.Add(pilot);
    game::PlayerState* state = game::PlayerState::_instance.Get();
    ASSERT_TRUE(state);
    double t = 0;
    auto run = [&](double seconds) {
        for (int frame = 0; frame < int(seconds * 60); ++frame, t += fx.h.frameSeconds()) {
            hands.BeforeFrame(t, true);
            fx.h.Step();
        }
    };

    // A scratch is not worth a use; a critical wound with nothing that heals bids for nothing.
    game::PlayerState::SetHp(-10);
    EXPECT_EQ(pilot.Want(0).priority, nightshore::priority::None);
    game::PlayerState::SetHp(-(state->curhp() - 30));
    ASSERT_EQ(state->curhp(), 30);
    EXPECT_EQ(pilot.Want(0).priority, nightshore::priority::None) << "bids to heal with nothing";

    GameObject* kit = GameObject::Create("Medkit");
    GameObject::Create("Box", kit->transform())
        ->AddComponent<MeshRenderer>(Primitives::Box({0.2f, 0.14f, 0.1f}), nullptr);
    kit->SetActive(false);
    auto* medkits =
        static_cast<game::ConsumeItem*>(content::AddConsumable(*kit, 40, 0, 0, false, 2)->InstantiateItem());
    game::UIBackpack::Push(medkits, 5);
    EXPECT_GT(pilot.Want(0).priority, nightshore::priority::Fight) << "fights on at 30 health with a medkit in the bag";
    // An enemy 3 units off strikes before the use is done: the fight keeps the hand.
    game::EnemyManager::enemyList.push_back(Ref<game::Enemy>(&fx.EnemyInPlay()));
    EXPECT_LT(pilot.Want(0).priority, nightshore::priority::Fight) << "heals with an enemy at arm's length";
    fx.enemy->gameObject()->SetActive(false);
    game::EnemyManager::enemyList.clear();
    run(4);
    EXPECT_EQ(state->curhp(), 70);
    EXPECT_EQ(medkits->curCount, 1);
    EXPECT_EQ(game::UIQuick::CurrentItem(), medkits) << "taken from the bag onto the quick bar";
    EXPECT_FALSE(pilot.busy());
    // 70 of 100: neither deep nor half gone, so the last medkit is kept.
    run(4);
    EXPECT_EQ(state->curhp(), 70);
    EXPECT_EQ(medkits->curCount, 1);
}
