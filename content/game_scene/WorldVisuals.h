// What the island looks like: the terrain surface coloured by height (sand, grass, rock), low-poly
// rocks and trees on the colliders World.cpp places, a flat sea at height 0 (until the ocean
// surface replaces it), and the sun's light. Called at the end of BuildWorld.
#pragma once

#include "content/game_scene/GameScene.h"

namespace content {

void BuildWorldVisuals(GameSceneParts& parts);

}  // namespace content
