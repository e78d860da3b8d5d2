/*
 * Holds the backpack's items in a fixed set of slots, where Push, Pop and Use change a slot and
 * its box together. The static operations reach the panel through Registered and give up early
 * without one, so Init has to run before them. A press goes through OnPointerDown to SelectItem,
 * which tints the box and hands the item to DragItem; the drop comes back as calls to Push and
 * Pop.
 */
#include "game/inventory/UIBackpack.h"

#include "game/inventory/DragItem.h"
#include "game/inventory/SlotBoxes.h"
#include "game/items/BulletItem.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/ui/UIHint.h"

namespace game {

void UIBackpack::Init() {
    _instance = this;
    _items = {};
    _curSelectItem.Reset();
    _highlighted = false;
}

void UIBackpack::Start() {
    ItemManager* catalogue = ItemManager::instance.Get();
    ENGINE_REQUIRE(catalogue, "UIBackpack: no item catalogue for the starting loadout");
    const auto& guns = catalogue->gunItems;
    const auto& pieces = catalogue->buildItems;
    // Reading guns[8] needs at least nine entries. All the checks come before the first
    // CreatePush, so a catalogue that fails one leaves no partial loadout behind.
    ENGINE_REQUIRE(guns.size() > 8 && pieces.size() > 0,
                   "UIBackpack: the catalogue is too short for the starting loadout");
    Item* gun = guns[8].Get();
    auto* ammo = dynamic_cast<BulletItem*>(guns[0].Get());
    Item* piece = pieces[0].Get();
    ENGINE_REQUIRE(gun && gun->itemType == ItemType::Gun, "UIBackpack: gunItems[8] must be a gun");
    ENGINE_REQUIRE(ammo, "UIBackpack: gunItems[0] must be an ammunition stack");
    ENGINE_REQUIRE(piece && piece->itemType == ItemType::Build, "UIBackpack: buildItems[0] must be a building piece");

    CreatePush(gun, 0);
    // The templates keep these counts, so later copies of them start with the same.
    ammo->curCount = START_BULLETS;
    // Each call makes its own copy, so slots 1 and 2 hold separate stacks of START_BULLETS each.
    CreatePush(ammo, 1);
    CreatePush(ammo, 2);
    if (int* count = SlotBoxes::StackCount(*piece)) *count = START_PIECES;
    CreatePush(piece, 3);
}

// Overwrites the slot without destroying or returning what was there. A caller that still needs
// the old item must read it first, as DragItem does for a swap.
void UIBackpack::Push(Item* item, int index) {
    UIBackpack* p = Registered("Push");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIBackpack.Push");
    p->_items[size_t(index)] = item;
    SlotBoxes::Show(SlotBoxes::Box(p->backpackItemsParent.Get(), index), item, p->nullBox);
    if (item && item->itemType == ItemType::Bullet) UIOperation::SetMaxBullet();
}

// Only tells whether there is room: the argument is ignored and nothing is stored. One empty slot
// is enough for true; a full backpack shows the hint and gives false.
bool UIBackpack::Push(Item*) {
    UIBackpack* p = Registered("Push");
    if (!p) return false;
    for (const Ref<Item>& slot : p->_items)
        if (!slot) return true;
    UIHint::Show2(p->fullText);
    return false;
}

void UIBackpack::CreatePush(Item* templateItem, int index) {
    ENGINE_REQUIRE(templateItem, "UIBackpack.CreatePush without a template");
    Push(templateItem->InstantiateItem(), index);
}

// Clears the slot but leaves the item alive, so a move can Pop it here and Push the same item
// elsewhere.
void UIBackpack::Pop(int index) {
    UIBackpack* p = Registered("Pop");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIBackpack.Pop");
    p->_items[size_t(index)].Reset();
    SlotBoxes::Show(SlotBoxes::Box(p->backpackItemsParent.Get(), index), nullptr, p->nullBox);
}

void UIBackpack::DestoryPop(int index) {
    UIBackpack* p = Registered("DestoryPop");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIBackpack.DestoryPop");
    // Has to come before Pop, which drops the reference needed to find the object.
    if (Item* item = p->_items[size_t(index)].Get()) engine::Destroy(item->gameObject());
    Pop(index);
}

void UIBackpack::Use(int index, int count) {
    UIBackpack* p = Registered("Use");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIBackpack.Use");
    Item* item = p->_items[size_t(index)].Get();
    ENGINE_REQUIRE(item, "UIBackpack.Use on an empty slot");
    GameObject* box = SlotBoxes::Box(p->backpackItemsParent.Get(), index);
    int* stack = SlotBoxes::StackCount(*item);
    if (!stack || item->itemType == ItemType::Consume) {
        // Tools and guns carry no count; nothing counts consumables down in the backpack.
        if (!stack) SlotBoxes::HideCount(box);
        return;
    }
    *stack -= count;
    // With 30 in the stack and `count` 5, the label shows 25. The slot keeps its item even at 0,
    // so emptying it is up to the caller.
    SlotBoxes::ShowCount(box, *stack);
    if (item->itemType == ItemType::Bullet) UIOperation::SetMaxBullet();
}

UIBackpack::Slots& UIBackpack::GetBackpackItems() {
    // Static, so the returned reference stays valid even when there is no panel.
    static Slots none;
    UIBackpack* p = Registered("GetBackpackItems");
    return p ? p->_items : none;
}

void UIBackpack::OnPointerDown(PointerEventData& eventData) {
    // Done before the press is examined, so pressing an empty slot or something other than a slot
    // also clears the old highlight.
    if (_highlighted) SlotBoxes::Tint(_curSelectItem.Get(), SlotBoxes::UNSELECTED);
    _highlighted = false;
    // The element under this press (see UIQuick: another thumb may be on the joystick).
    if (Input::touchCount() == 0 || eventData.pointerId < 0) return;
    GameObject* touched = eventData.rawPointerPress.Get();
    if (touched && touched->name == SLOT_NAME) SelectItem(touched, eventData.pointerId);
}

void UIBackpack::SelectItem(GameObject* icon, int fingerId) {
    int index = SlotBoxes::IndexOfIcon(icon);
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIBackpack.SelectItem");
    Item* item = _items[size_t(index)].Get();
    if (!item) return;
    GameObject* box = SlotBoxes::Box(backpackItemsParent.Get(), index);
    _curSelectItem = box;
    _highlighted = true;
    SlotBoxes::Tint(box, SlotBoxes::SELECTED);
    item->ShowInfo();
    DragItem::StartDrag(item, DragItem::BACKPACK_TAG, index, fingerId);
}

int UIBackpack::SelectedIndex() {
    UIBackpack* p = _instance.Get();
    // `_curSelectItem` still names the last box after its tint is cleared, so the flag decides
    // whether it counts as selected.
    GameObject* box = p && p->_highlighted ? p->_curSelectItem.Get() : nullptr;
    return box ? box->transform()->GetSiblingIndex() : -1;
}

}  // namespace game
