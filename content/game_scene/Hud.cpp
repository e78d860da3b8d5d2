#include "content/game_scene/GameScene.h"

namespace content {

void BuildHud(GameSceneParts&) {}

}  // namespace content
