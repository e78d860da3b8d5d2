// The survival state in the real game scene: clock, transitions, capacity, drain, flash, game over.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/game_scene/Enemies.h"
#include "engine/gui/RectTransform.h"
#include "game/enemies/EnemyManager.h"
#include "game/inventory/Drop.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using game::PlayerState;

namespace {

class PlayerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        h.Load(content::GAME_SCENE);
        GameObject* player = h.scene().Find("Player");
        if (!game::PlayerMovement::player && player) player->AddComponent<game::PlayerMovement>();
        // First run with time stopped, so the clock reads exactly what start-up set: 07:00 of day 1.
        Time::SetTimeScale(0);
        h.Step();
        Time::SetTimeScale(1);
        state = PlayerState::_instance.Get();
        ASSERT_NE(state, nullptr);
    }
    GameObject& sun() { return *state->sun; }
    // The sun's rotation about X, as the angle between its rotation and the expected one.
    float SunError(float expectedDegrees) {
        return Quaternion::Angle(sun().transform()->LocalRotation(), Quaternion::Euler(expectedDegrees, 0, 0));
    }
    int NightSounds() { return h.audio().CountOf("night"); }
    int DropLayouts() { return state->drop->initCount(); }

    test::SceneHarness h;
    PlayerState* state = nullptr;
};

}  // namespace

TEST_F(PlayerStateTest, StartsOnDayOneAtSevenWithFullReserves) {
    EXPECT_EQ(state->hpText->text, "100");
    EXPECT_EQ(state->foodText->text, "100%");
    EXPECT_EQ(state->waterText->text, "100%");
    EXPECT_EQ(state->dayText->text, "1");
    EXPECT_EQ(state->timeText->text, "07:00:00");
    EXPECT_LT(SunError(13.32f), 0.01f);
    EXPECT_EQ(state->maxhp(), 100);
    EXPECT_FALSE(state->over->ActiveSelf());
    EXPECT_EQ(DropLayouts(), 1) << "the drop lays out its first containers itself";
}

TEST_F(PlayerStateTest, ClockTableAcrossADayAndMidnight) {
    struct Row {
        double delta;
        const char* label;
        int day;
        bool night;
        float sunDegrees;
        int nightSounds, dropLayouts;
        float createrTime;
    };
    // Each row is one SetTime call from the row before; 07:00 of day 1 at the start.
    const Row rows[] = {
        {18000, "12:00:00", 1, false, 87.12f, 0, 1, 4.0f},
        {25200, "19:00:00", 1, true, 190.44f, 1, 1, 3.5f},  // nightfall: sun off, sound, interval
        {3600, "20:00:00", 1, true, 205.2f, 1, 1, 3.5f},    // no second nightfall
        {12600, "23:30:00", 1, true, 256.86f, 1, 1, 3.5f},
        {23400, "06:00:00", 2, false, -1.44f, 1, 2, 3.5f},  // wraps and meets 06:00 in the same call
        {3600, "07:00:00", 2, false, 13.32f, 1, 2, 3.5f},
        {61199.5, "23:59:59.5000000", 2, false, 0, 1, 2, 3.5f},  // label check only
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        state->SetTime(r.delta);
        EXPECT_EQ(state->timeText->text, r.label);
        if (r.sunDegrees != 0) {
            EXPECT_LT(SunError(r.sunDegrees), 0.01f);
        }
        EXPECT_EQ(state->day(), r.day);
        EXPECT_EQ(state->dayText->text, std::to_string(r.day));
        EXPECT_EQ(state->night(), r.night);
        EXPECT_EQ(sun().ActiveSelf(), !r.night);
        EXPECT_EQ(NightSounds(), r.nightSounds);
        EXPECT_EQ(DropLayouts(), r.dropLayouts);
        EXPECT_FLOAT_EQ(game::EnemyManager::_instance->createrTime(), r.createrTime);
        EXPECT_EQ(game::EnemyManager::_instance->night(), r.night);
    }
}

TEST(PlayerStateLabel, TimeSpanFormWithAndWithoutFraction) {
    struct Case {
        double seconds;
        const char* label;
        int hour;
    };
    const Case cases[] = {
        {25200, "07:00:00", 7},
        {25200.0004, "07:00:00", 7},          // below half a millisecond: no fraction
        {25200.0005, "07:00:00.0010000", 7},  // seven digits, the last four zeros
        {68400.25, "19:00:00.2500000", 19},
        {21599.9996, "06:00:00", 6},  // rounding reaches the hour
        {5, "00:00:05", 0},
        {86399.9996, "1.00:00:00", 0},  // a whole day after rounding
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerState::TimeSpanLabel(c.seconds), c.label) << c.seconds;
        EXPECT_EQ(PlayerState::HourOf(c.seconds), c.hour) << c.seconds;
    }
}

TEST_F(PlayerStateTest, OneFullDayByFramesTurnsNightAndDayOnceEach) {
    h.SetFrameSeconds(0.5f);  // 120 game seconds per frame
    int flips = 0;
    bool wasNight = state->night();
    for (int frame = 0; frame < 720; ++frame) {  // 360 s: one game day
        h.Step();
        if (state->night() != wasNight) ++flips, wasNight = state->night();
        int hour = PlayerState::HourOf(state->time());
        ASSERT_EQ(state->night(), hour >= 19 || hour < 6) << "frame " << frame;
        ASSERT_EQ(sun().ActiveSelf(), !state->night());
        ASSERT_LT(SunError(float(state->time()) * 0.0041f - 90), 0.01f);
        ASSERT_EQ(state->timeText->text, PlayerState::TimeSpanLabel(state->time()));
    }
    EXPECT_EQ(flips, 2);
    EXPECT_EQ(NightSounds(), 1);
    EXPECT_EQ(DropLayouts(), 2);
    EXPECT_EQ(state->day(), 2);
    EXPECT_EQ(PlayerState::HourOf(state->time()), 7);
    // Full health all day: capacity and health grew by one every 50 s; reserves drained 36 steps.
    EXPECT_EQ(state->maxhp(), 107);
    EXPECT_EQ(state->hpText->text, "107");
    EXPECT_EQ(state->foodText->text, "64%");
    EXPECT_EQ(state->waterText->text, "64%");

    PlayerState::SetHp(-1000);
    EXPECT_TRUE(state->over->ActiveSelf());
    EXPECT_EQ(state->overText1->text, "2");
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST_F(PlayerStateTest, CapacityFollowsHealthBetweenEightyAndTwoHundred) {
    h.SetFrameSeconds(0.5f);
    h.RunSeconds(50);  // full: both rise
    EXPECT_EQ(state->maxhp(), 101);
    EXPECT_EQ(state->curhp(), 101);

    PlayerState::SetHp(-1);  // one below capacity: capacity falls, health stays
    h.RunSeconds(50);
    EXPECT_EQ(state->maxhp(), 100);
    EXPECT_EQ(state->curhp(), 100) << "health equals the new capacity, which counts as full next time";

    PlayerState::SetHp(-60);  // hurt: capacity shrinks one per step down to 80
    for (int step = 0; step < 25; ++step) {
        PlayerState::SetFood(1), PlayerState::SetWater(1);  // keep the drain out of it
        h.RunSeconds(50);
    }
    EXPECT_EQ(state->maxhp(), 80);
    EXPECT_EQ(state->curhp(), 40);

    PlayerState::SetHp(1000);  // healed to capacity (capped): it grows again up to 200
    EXPECT_EQ(state->curhp(), 80);
    h.SetFrameSeconds(2.0f);
    for (int step = 0; step < 130; ++step) {
        PlayerState::SetFood(1), PlayerState::SetWater(1);
        h.RunSeconds(50);
    }
    EXPECT_EQ(state->maxhp(), 200);
    EXPECT_EQ(state->curhp(), 200);
    PlayerState::SetHp(-10);
    h.RunSeconds(50);
    EXPECT_EQ(state->maxhp(), 200) << "at 200 the capacity stays fixed";
    EXPECT_EQ(state->curhp(), 190);
}

TEST_F(PlayerStateTest, DrainEmptiesOnTheHundredAndFirstStepThenCostsHealth) {
    h.SetFrameSeconds(0.5f);
    h.RunSeconds(1005);  // 100 steps
    EXPECT_GT(state->food(), 0.0f);
    EXPECT_LT(state->food(), 1e-4f);
    int hp = state->curhp();
    h.RunSeconds(10);  // step 101 takes it below zero, clamped
    EXPECT_EQ(state->food(), 0.0f);
    EXPECT_EQ(state->water(), 0.0f);
    EXPECT_EQ(state->curhp(), hp);
    h.RunSeconds(10);  // both empty: 2 health per step
    EXPECT_EQ(state->curhp(), hp - 2);

    PlayerState::SetFood(5);  // consumables cannot overfill
    PlayerState::SetHp(5000);
    EXPECT_EQ(state->food(), 1.0f);
    EXPECT_EQ(state->curhp(), state->maxhp());
}

TEST_F(PlayerStateTest, InjuryFlashRestartsAndSwitchesOffAfterTheLastHit) {
    Image& flash = *state->injuredImage;
    PlayerState::Injured();
    EXPECT_TRUE(flash.gameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(flash.color.a, 1.0f);
    h.RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(flash.color.a, 0.8f);
    h.RunSeconds(0.2f);
    PlayerState::Injured();  // a second hit 0.3 s later
    EXPECT_FLOAT_EQ(flash.color.a, 1.0f);
    h.RunSeconds(0.55f);
    EXPECT_TRUE(flash.gameObject()->ActiveSelf()) << "the faint last step is still shown";
    EXPECT_LT(flash.color.a, 1e-6f);
    h.RunSeconds(0.05f);  // 0.6 s after the second hit
    EXPECT_FALSE(flash.gameObject()->ActiveSelf());
    EXPECT_EQ(h.audio().CountOf("injured"), 2);
}

TEST_F(PlayerStateTest, OverShowsTheSummaryAndRepeats) {
    Vector3 nearby = game::PlayerMovement::player->transform()->Position() + Vector3(0, -1, 5);
    GameObject* enemy = Instantiate(*content::BuildEnemyTemplate(), nearby, Quaternion::Identity());
    enemy->SetActive(true);
    game::EnemyManager::enemyList.push_back(enemy->GetComponent<game::Enemy>());
    PlayerState::killEnemy = 3;
    PlayerState::SetHp(-1000);
    EXPECT_EQ(state->curhp(), 0);
    EXPECT_EQ(state->hpText->text, "0");
    EXPECT_TRUE(state->over->ActiveSelf());
    EXPECT_FALSE(game::PlayerMovement::player->ActiveSelf());
    EXPECT_FALSE(enemy->ActiveSelf());
    EXPECT_EQ(game::EnemyManager::enemyList.size(), 1u) << "enemies stay listed";
    EXPECT_EQ(state->overText2->text, "3");

    PlayerState::buildNum = 2;
    PlayerState::fireNum = 40;
    PlayerState::Over();
    EXPECT_EQ(h.audio().CountOf("die"), 2);
    EXPECT_EQ(state->overText1->text, "1");
    EXPECT_EQ(state->overText3->text, "2");
    EXPECT_EQ(state->overText4->text, "40");

    // The back button, pressed with a touch, returns to the menu; the next game starts afresh.
    Vector2 at = state->back->GetComponent<RectTransform>()->GetScreenRect().Center();
    h.TouchDown(0, at);
    h.Step();
    h.TouchUp(0, at);
    h.Step(2);
    EXPECT_EQ(h.scene().name(), content::MENU_SCENE);
    EXPECT_FALSE(PlayerState::_instance);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
