// The loot side of the HUD: the spoils panel's twelve slot boxes in the inventory view, the floating
// drag icon with the frame that marks the slot under the finger, and the creative catalogue with
// its HUD button.
#pragma once

#include "engine/scene/Transform.h"

namespace content {

// The spoils panel with its slots and close button, under `parent` (the inventory view's left part).
void BuildSpoils(engine::Transform* parent);
// The drag icon and the creative catalogue, on the HUD canvas above the panels.
void BuildDragAndCatalogue(engine::Transform* canvas);

}  // namespace content
