#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "game/player/PlayerState.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(MenuScene, StartButtonBeginsAGame) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::MENU_SCENE);
    GameObject* start = h.scene().Find("Start");
    ASSERT_NE(start, nullptr);
    Vector2 at = start->GetComponent<RectTransform>()->GetScreenRect().Center();
    h.TouchDown(0, at);
    h.Step();
    h.TouchUp(0, at);
    h.Step(2);
    EXPECT_EQ(h.scene().name(), content::GAME_SCENE);
    EXPECT_TRUE(game::PlayerState::_instance);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
