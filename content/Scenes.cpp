/*
 * Ties each scene name to its builder function, so the application can find it by name.
 */
#include "content/Scenes.h"

#include "content/game_scene/GameScene.h"
#include "content/menu_scene/MenuScene.h"
#include "engine/app/App.h"

namespace content {

void RegisterScenes() {
    engine::App::RegisterScene(MENU_SCENE, BuildMenuScene);
    engine::App::RegisterScene(GAME_SCENE, BuildGameScene);
}

}  // namespace content
