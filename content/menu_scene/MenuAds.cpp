// The menu scene's advertising, built on top of the main menu (see MenuScene.h): the controller
// alone; what it shows, the ad service draws on canvases of its own above the menu's.
#include "game/ads/MenuAds.h"

#include "content/menu_scene/MenuScene.h"

namespace content {

void BuildMenuAds(MenuSceneParts&) { engine::GameObject::Create("MenuAds")->AddComponent<game::MenuAds>(); }

}  // namespace content
