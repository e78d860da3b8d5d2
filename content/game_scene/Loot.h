// The loot side of the HUD: the spoils panel's twelve slot boxes in the inventory view, the floating
// drag icon with the frame that marks the slot under the finger, and the creative catalogue with
// its HUD button.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Transform.h"

namespace content {

// The catalogue sheet's tiles and tabs, canvas units, on every canvas: six tiles a row hold each
// page in two rows, and the sheet (712 wide) leaves the item card a column beside it short of the
// backpack on a 16:9 canvas.
inline constexpr engine::Vector2 CATALOGUE_TILE{104, 124};
inline constexpr float CATALOGUE_SPACING = 8, CATALOGUE_PAD = 24, CATALOGUE_TAB_STEP = 168;
inline constexpr int CATALOGUE_COLUMNS = 6;
// Caption sizes under the buttons' 40 where the caption is long for its button: the catalogue's
// tabs and the spoils panel's "Leave the rest".
inline constexpr int CATALOGUE_TAB_CAPTION = 30, CROWDED_CAPTION = 36;
inline constexpr float CATALOGUE_CARD_WIDTH = 380;                   // the item card beside the sheet
inline constexpr float CATALOGUE_ICON = 88, CATALOGUE_ICON_TOP = 4;  // a tile's icon and its gap above

// The spoils panel with its slots and close button, under `parent` (the inventory view's left part).
void BuildSpoils(engine::Transform* parent);
// The drag icon and the creative catalogue, on the HUD canvas above the panels.
void BuildDragAndCatalogue(engine::Transform* canvas);

}  // namespace content
