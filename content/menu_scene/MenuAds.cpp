// The menu scene's advertising is built here, on top of the main menu (see MenuScene.h).
#include "content/menu_scene/MenuScene.h"

namespace content {

void BuildMenuAds(MenuSceneParts&) {}

}  // namespace content
