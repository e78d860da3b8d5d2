// The item catalogue of the game scene: a template object for every kind of item (inactive, with
// its model, icon, texts and configured values), listed by category in the order the game relies
// on: ammunition first among the guns (the starting loadout takes gunItems[0]), the starting pistol
// at gunItems[8], the wooden wall at buildItems[0]. Icons are drawn from the models into one atlas.
#pragma once

#include "content/game_scene/GameScene.h"
#include "engine/gui/Sprite.h"

namespace content {

// Cells of the icon atlas, pixels (the picture plus a clear border so neighbours never bleed).
inline constexpr int ICON_SIZE = 96;
inline constexpr int ICON_CELL = 100;
inline constexpr int ICON_COLUMNS = 8;

// The catalogue's ItemManager and its templates (after BuildPlayer, so effects and the hand exist).
void BuildCatalogue(GameSceneParts& parts);

}  // namespace content
