// App::Reset puts back the statics that tests and options change, so one test's or run's settings
// never leak into the next.
#include <gtest/gtest.h>

#include "content/game_scene/GameScene.h"
#include "engine/app/App.h"
#include "engine/physics/Physics.h"
#include "engine/render/Font.h"
#include "engine/render/RenderSettings.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/StaticGuard.h"

using namespace engine;

TEST(App, ResetPutsBackTheStaticsThatTestsAndOptionsChange) {
    const std::string font = Font::regularPath;
    const Color night = RenderSettings::nightSky;
    App::Reset();  // from whatever earlier tests left, to the defaults
    ASSERT_FALSE(Physics::queriesHitTriggers);
    ASSERT_FALSE(content::GameSceneSettings::ocean);
    ASSERT_TRUE(game::PlayerCamera::canRota);

    Physics::queriesHitTriggers = true;
    content::GameSceneSettings::ocean = true;
    Font::regularPath = "/nonexistent/Other.ttf";
    RenderSettings::nightSky = Color::White();
    RenderSettings::fog = false;
    game::PlayerCamera::canRota = false;
    game::PlayerCamera::useMouse = true;
    game::PlayerMovement::useKeyboard = true;
    game::PlayerMovement::moveSpeed = 3;
    App::Reset();
    EXPECT_FALSE(Physics::queriesHitTriggers);
    EXPECT_FALSE(content::GameSceneSettings::ocean);
    EXPECT_EQ(Font::regularPath, font);
    EXPECT_EQ(RenderSettings::nightSky, night);
    EXPECT_TRUE(RenderSettings::fog);
    EXPECT_TRUE(game::PlayerCamera::canRota);
    EXPECT_FALSE(game::PlayerCamera::useMouse);
    EXPECT_FALSE(game::PlayerMovement::useKeyboard);
    EXPECT_EQ(game::PlayerMovement::moveSpeed, game::PlayerMovement::fixedSpeed);

    // Keeping a variable records its value at that moment; a second keep changes nothing.
    static int knob = 1;
    App::KeepDefault(knob);
    knob = 2;
    App::KeepDefault(knob);
    App::Reset();
    EXPECT_EQ(knob, 1);
}

TEST(StaticGuard, RestoresTheValueHoweverTheScopeEnds) {
    static float speed = 1;
    {
        test::StaticGuard guard(speed, 2.0f);
        EXPECT_EQ(speed, 2);
        speed = 3;
    }
    EXPECT_EQ(speed, 1);
}
