// The real game scene builds, activates and plays without a single warning or error.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "game/core/AudioManager.h"
#include "game/core/CoroutineManager.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(GameScene, LoadsWithItsServicesRegisteredAndPlaysCleanly) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    EXPECT_TRUE(game::AudioManager::_instance) << "services register at creation, before any first run";
    EXPECT_TRUE(game::CoroutineManager::_instance);
    h.RunSeconds(2);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
    // Back to the menu and in again: a new game with fresh instances.
    auto firstAudio = game::AudioManager::_instance;
    App::LoadScene(content::MENU_SCENE);
    h.Step();
    EXPECT_FALSE(firstAudio) << "the old scene's services are gone";
    App::LoadScene(content::GAME_SCENE);
    h.Step();
    EXPECT_TRUE(game::AudioManager::_instance);
    EXPECT_NE(game::AudioManager::_instance, firstAudio);
}
