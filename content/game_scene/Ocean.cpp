#include "content/game_scene/GameScene.h"

namespace content {

void BuildOcean(GameSceneParts&) {}

}  // namespace content
