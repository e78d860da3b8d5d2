// The slot boxes the quick bar, the backpack and the spoils panel share: child k of the panel's slot
// parent is slot k; the box's image is tinted blue when highlighted and white otherwise; child 0 is
// the icon (the touch target, named after its panel's slots) and child 1 the count label.
#pragma once

#include <string>

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"
#include "game/items/Item.h"

namespace game {

class SlotBoxes {
public:
    static constexpr Color SELECTED{0, 0, 1, 1};
    static constexpr Color UNSELECTED{1, 1, 1, 1};

    // Slot box `index` under `parent`, or none.
    static GameObject* Box(Transform* parent, int index);
    static void Tint(GameObject* box, Color color);
    // The icon shows `item`'s picture and the label its stack count; without an item, the icon
    // shows `empty` and the label is hidden.
    static void Show(GameObject* box, Item* item, const SpritePtr& empty);
    // The count label shows `count`.
    static void ShowCount(GameObject* box, int count);
    static void HideCount(GameObject* box);
    // The count of a stack: building pieces, consumables and ammunition have one (their curCount);
    // tools and guns have none (null).
    static int* StackCount(Item& item);
    // Shows `item`'s stack count, or hides the label for a tool or a gun.
    static void ShowCountOf(GameObject* box, Item& item);
    // The position of `icon`'s slot box among its parent's children, or -1 when `icon` has no box.
    static int IndexOfIcon(const GameObject* icon);
};

}  // namespace game
