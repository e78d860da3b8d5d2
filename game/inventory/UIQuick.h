// The quick bar: the always-visible row of eight slots from which the item in hand is chosen.
// Touching a filled slot shows the item's card, takes it in hand and switches the action controls
// to it; touching an empty one empties the hand. Stacks are counted down here as they are used, and
// a used-up building or consumable stack leaves the bar. A button opens and closes the inventory
// view. Items enter and leave the bar by drag and drop. Reached through static operations.
#pragma once

#include <array>

#include "engine/gui/Button.h"
#include "engine/gui/PointerHandlers.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/inventory/DragItem.h"
#include "game/items/Item.h"

namespace game {

class UIQuick final : public UIBase,
                      public IPointerDownHandler,
                      public RegisteredInstance<UIQuick, "UIQuick", "quick bar"> {
    ENGINE_COMPONENT(UIQuick)
public:
    static constexpr int SLOT_COUNT = 8;
    using Slots = std::array<Ref<Item>, SLOT_COUNT>;
    static constexpr const char* SLOT_NAME = "QuickSlot";  // carried by every slot icon
    static constexpr const char* DRAG_TAG = "Quick";       // the drag source of this panel

    void Init() override;
    void Enable() override {}
    void Disable() override {}

    // Puts `item` in slot `index`, overwriting the reference (the object that was there is left alone).
    static void Push(Item* item, int index);
    // Empties slot `index`; its item is hidden, not destroyed.
    static void Pop(int index);
    // Empties the first slot holding `item` and destroys the item's object; nothing if none holds it.
    static void Pop(Item* item);
    // Counts the stack in slot `index` down by `count` (the slot must be filled).
    static void Use(int index, int count);
    // Counts down the first slot holding `item`; nothing if none holds it.
    static void Use(Item* item, int count);
    // The slot array itself; callers read it live.
    static Slots& GetQuickItems();
    // Puts the item in hand away; the hand is empty afterwards.
    static void ClearCurSelectItem();
    // Selection by touch of a slot icon: ends a timed action, the aiming zoom and its slow walk.
    // `fingerId` is the touch that pressed it, which carries a drag that starts here.
    static void SelectItem(GameObject* icon, int fingerId = DragItem::NEWEST_TOUCH);
    // Selection by slot number (drag and drop): the same, leaving speed and view as they are.
    static void SelectItem(int index);

    void OnPointerDown(PointerEventData& eventData) override;

    // Scene references --------------------------------------------------------------------------
    SpritePtr nullBox;               // the picture of an empty slot
    Ref<Transform> quicktemsParent;  // the eight slot boxes, child k being slot k
    Ref<Button> infoBtn;             // opens and closes the inventory view
    Ref<Transform> selectItemPos;    // the hand anchor the item in hand hangs from
    Ref<GameObject> infos;           // the inventory view's object; its own flag says whether it is open

    // Read-outs ---------------------------------------------------------------------------------
    static Item* CurrentItem();  // the item in hand, or none
    static int SelectedIndex();  // the highlighted slot, or -1

protected:
    void Start() override;

private:
    void Select(int index, bool resetView, int fingerId = DragItem::NEWEST_TOUCH);
    void EmptySlot(int index);
    void ShowInfo();

    Ref<Item> _curSelectItemData;       // the item in hand
    Ref<GameObject> _curSelectItemBox;  // the highlighted slot box
    Slots _items;
};

}  // namespace game
