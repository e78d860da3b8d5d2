/*
 * Displays a loot container's items in slot boxes and lets them be dragged out. Push supplies the
 * array and Show the container it belongs to; Close and IsShowing depend on both. The array is
 * shared with the container, so Pop and DestoryPop change the container's contents as well. Close
 * breaks that link by giving the panel a fresh array.
 */
#include "game/inventory/UISpoilsInfo.h"

#include "game/inventory/DragItem.h"
#include "game/inventory/SlotBoxes.h"
#include "game/items/UIOperation.h"

namespace game {

void UISpoilsInfo::Init() {
    _instance = this;
    _items = std::make_shared<UseItem::Items>();
    _curUseItem.Reset();
    _curSelectItem.Reset();
    _highlighted = false;
}

void UISpoilsInfo::Start() {
    if (Button* b = closeBtn.Get()) b->onClick.AddListener([] { Close(); });
}

void UISpoilsInfo::Show(UseItem* container) {
    UISpoilsInfo* p = Registered("Show");
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->_curUseItem = container;
}

// The spoils panel shows counts of building pieces and ammunition only; consumables show theirs
// once they are in the backpack.
void UISpoilsInfo::ShowSlot(int index) {
    Transform* parent = spoilsItemsParent.Get();
    // An entry without a box is not drawn, though it stays in the array.
    if (!parent || index >= parent->childCount()) return;
    GameObject* box = SlotBoxes::Box(parent, index);
    Item* item = (*_items)[size_t(index)].Get();
    SlotBoxes::Show(box, item, nullBox);
    if (!item) return;
    int* count = SlotBoxes::StackCount(*item);
    if (count && (item->itemType == ItemType::Build || item->itemType == ItemType::Bullet))
        SlotBoxes::ShowCount(box, *count);
    else SlotBoxes::HideCount(box);
}

void UISpoilsInfo::Push(const std::shared_ptr<UseItem::Items>& items) {
    UISpoilsInfo* p = Registered("Push");
    // Turning a null array away keeps _items valid, since ShowSlot and SelectItem dereference it
    // unchecked.
    if (!p || !items) return;
    p->_items = items;
    // Gathered over the whole loop, so SetMaxBullet runs at most once per push, however many
    // ammunition stacks there are.
    bool ammunition = false;
    for (int i = 0; i < UseItem::CAPACITY; ++i) {
        p->ShowSlot(i);
        if (Item* item = (*items)[size_t(i)].Get()) ammunition |= item->itemType == ItemType::Bullet;
    }
    if (ammunition) UIOperation::SetMaxBullet();
}

void UISpoilsInfo::Pop(int index) {
    UISpoilsInfo* p = Registered("Pop");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, UseItem::CAPACITY, "UISpoilsInfo.Pop");
    (*p->_items)[size_t(index)].Reset();
    p->ShowSlot(index);
}

void UISpoilsInfo::DestoryPop(int index) {
    UISpoilsInfo* p = Registered("DestoryPop");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, UseItem::CAPACITY, "UISpoilsInfo.DestoryPop");
    // Destroyed while the entry still refers to it; Pop then drops the reference and redraws the
    // box.
    if (Item* item = (*p->_items)[size_t(index)].Get()) item->Destroy();
    Pop(index);
}

void UISpoilsInfo::Close() {
    UISpoilsInfo* p = Registered("Close");
    if (!p) return;
    p->gameObject()->SetActive(false);
    UseItem* container = p->_curUseItem.Get();
    // Forgetting the container here is what makes a second Close stop at the check below, without
    // touching any container.
    p->_curUseItem.Reset();
    if (!container) return;
    container->gameObject()->SetActive(false);
    container->DesTroy();
    // DesTroy has emptied the container's array; the panel lets go of it so that later changes
    // here cannot reach that container. The boxes are not redrawn until the next Push.
    p->_items = std::make_shared<UseItem::Items>();
}

bool UISpoilsInfo::IsShowing(const std::shared_ptr<UseItem::Items>& items) {
    UISpoilsInfo* p = _instance.Get();
    // Compares the pointers, not the contents, so two empty arrays count as different. UseItem's
    // Init relies on this to close the panel only when its own spoils are on show.
    return p && p->_curUseItem && p->_items == items;
}

void UISpoilsInfo::OnPointerDown(PointerEventData& eventData) {
    // Runs before the checks below, so a press that selects nothing still clears the old
    // highlight.
    if (_highlighted) SlotBoxes::Tint(_curSelectItem.Get(), SlotBoxes::UNSELECTED);
    _highlighted = false;
    if (Input::touchCount() == 0 || eventData.pointerId < 0) return;
    GameObject* touched = eventData.rawPointerPress.Get();
    if (touched && touched->name == SLOT_NAME) SelectItem(touched, eventData.pointerId);
}

void UISpoilsInfo::SelectItem(GameObject* icon, int fingerId) {
    int index = SlotBoxes::IndexOfIcon(icon);
    ENGINE_REQUIRE_INDEX(index, UseItem::CAPACITY, "UISpoilsInfo.SelectItem");
    Item* item = (*_items)[size_t(index)].Get();
    // An empty slot gets no highlight, card or drag.
    if (!item) return;
    GameObject* box = SlotBoxes::Box(spoilsItemsParent.Get(), index);
    _curSelectItem = box;
    _highlighted = true;
    SlotBoxes::Tint(box, SlotBoxes::SELECTED);
    item->ShowInfo();
    DragItem::StartDrag(item, DragItem::SPOILS_TAG, index, fingerId);
}

}  // namespace game
