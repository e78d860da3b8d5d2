// The backpack: twenty item slots beside the quick bar, filled with the starting loadout when the
// game begins. Items come and go by drag and drop; touching a filled slot highlights it and shows
// the item's card, and never changes the item in hand. The reload takes ammunition from here first.
// Reached through static operations.
#pragma once

#include <array>
#include <string>

#include "engine/gui/PointerHandlers.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/items/Item.h"

namespace game {

class UIBackpack final : public UIBase,
                         public IPointerDownHandler,
                         public RegisteredInstance<UIBackpack, "UIBackpack", "backpack"> {
    ENGINE_COMPONENT(UIBackpack)
public:
    static constexpr int SLOT_COUNT = 20;
    using Slots = std::array<Ref<Item>, SLOT_COUNT>;
    static constexpr const char* SLOT_NAME = "BackpackSlot";  // carried by every slot icon
    static constexpr const char* DRAG_TAG = "Backpack";       // the drag source of this panel

    // The starting loadout: rounds in each of the two ammunition stacks, pieces in the building stack.
    static constexpr int START_BULLETS = 200;
    static constexpr int START_PIECES = 10;

    void Init() override;
    void Enable() override {}
    void Disable() override {}

    // Puts `item` in slot `index`, overwriting the reference; ammunition refreshes the reserve shown.
    static void Push(Item* item, int index);
    // Whether a slot is free (the item is not placed); a full backpack shows its toast and says false.
    static bool Push(Item* item);
    // A new copy of a catalogue template into slot `index`.
    static void CreatePush(Item* templateItem, int index);
    // Empties slot `index`; the item object is left as it is.
    static void Pop(int index);
    // Destroys the item in slot `index`, then empties the slot.
    static void DestoryPop(int index);
    // Counts the stack in slot `index` down by `count`; the stack stays in its slot.
    static void Use(int index, int count);
    // The slot array itself; callers read it live.
    static Slots& GetBackpackItems();

    void OnPointerDown(PointerEventData& eventData) override;

    // Scene references --------------------------------------------------------------------------
    SpritePtr nullBox;                              // the picture of an empty slot
    Ref<Transform> backpackItemsParent;             // the twenty slot boxes, child k being slot k
    std::string fullText = "The backpack is full";  // the toast of Push(item)

    static int SelectedIndex();  // the highlighted slot, or -1

protected:
    void Start() override;

private:
    void SelectItem(GameObject* icon, int fingerId);

    Ref<GameObject> _curSelectItem;  // the slot box last highlighted
    bool _highlighted = false;       // whether that box is tinted now
    Slots _items;
};

}  // namespace game
