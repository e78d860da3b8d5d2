// The phone HUD of the items in hand, on the game canvas laid out for thumbs at 1920×1080: the
// eight-slot quick bar with its bag button along the bottom, the action controls round the right
// thumb (fire, reload or rotate, aim, jump, open) with a second fire button for the left thumb, the
// ammunition text, the twenty backpack slots in the inventory view, the joystick's ring and knob,
// the warning tint of the food and water labels, and the hint shown at the start of each game.
#pragma once

#include "content/game_scene/GameScene.h"

namespace content {

// After BuildHud and BuildCatalogue.
void BuildItemHud(GameSceneParts& parts);

}  // namespace content
