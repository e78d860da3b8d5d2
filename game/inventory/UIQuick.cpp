#include "game/inventory/UIQuick.h"

#include "game/inventory/DragItem.h"
#include "game/inventory/SlotBoxes.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIWait.h"

namespace game {

namespace {
constexpr float NORMAL_FOV = 60;  // degrees: the view without the aiming zoom
}  // namespace

void UIQuick::Init() {
    _instance = this;
    _items = {};
    _curSelectItemData.Reset();
    _curSelectItemBox.Reset();
}

void UIQuick::Start() {
    if (Button* b = infoBtn.Get()) b->onClick.AddListener([this] { ShowInfo(); });
}

void UIQuick::ShowInfo() {
    GameObject* view = infos.Get();
    UIInfo::SetInfoState(!(view && view->ActiveSelf()));
}

void UIQuick::Push(Item* item, int index) {
    UIQuick* p = Registered("Push");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIQuick.Push");
    p->_items[size_t(index)] = item;
    SlotBoxes::Show(SlotBoxes::Box(p->quicktemsParent.Get(), index), item, p->nullBox);
}

// Empties slot `index` and, when it held the item in hand, empties the hand and hides the controls.
// The box stays highlighted.
void UIQuick::EmptySlot(int index) {
    Item* item = _items[size_t(index)].Get();
    _items[size_t(index)].Reset();
    SlotBoxes::Show(SlotBoxes::Box(quicktemsParent.Get(), index), nullptr, nullBox);
    if (item && _curSelectItemData == item) {
        ClearCurSelectItem();
        UIOperation::HiddenOperation();
    }
}

void UIQuick::Pop(int index) {
    UIQuick* p = Registered("Pop");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIQuick.Pop");
    if (Item* item = p->_items[size_t(index)].Get()) item->gameObject()->SetActive(false);
    p->EmptySlot(index);
}

void UIQuick::Pop(Item* item) {
    UIQuick* p = Registered("Pop");
    if (!p || !item) return;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (p->_items[size_t(i)] != item) continue;
        p->EmptySlot(i);
        engine::Destroy(item->gameObject());
        return;
    }
}

void UIQuick::Use(int index, int count) {
    UIQuick* p = Registered("Use");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIQuick.Use");
    Item* item = p->_items[size_t(index)].Get();
    ENGINE_REQUIRE(item, "UIQuick.Use on an empty slot");
    GameObject* box = SlotBoxes::Box(p->quicktemsParent.Get(), index);
    int* stack = SlotBoxes::StackCount(*item);
    if (!stack) {  // tools and guns carry no count
        SlotBoxes::HideCount(box);
        return;
    }
    *stack -= count;
    SlotBoxes::ShowCount(box, *stack);
    if (item->itemType == ItemType::Bullet) {
        // An ammunition stack stays in its slot; the reload removes one it empties.
        UIOperation::SetMaxBullet();
    } else if (*stack <= 0) {
        item->Destroy();  // a building piece or consumable frees its slot through Pop(item)
    }
}

void UIQuick::Use(Item* item, int count) {
    UIQuick* p = Registered("Use");
    if (!p || !item) return;
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (p->_items[size_t(i)] == item) return Use(i, count);
}

UIQuick::Slots& UIQuick::GetQuickItems() {
    static Slots none;
    UIQuick* p = Registered("GetQuickItems");
    return p ? p->_items : none;
}

void UIQuick::ClearCurSelectItem() {
    UIQuick* p = Registered("ClearCurSelectItem");
    if (!p) return;
    if (Item* held = p->_curSelectItemData.Get()) held->HiddenItem();
    p->_curSelectItemData.Reset();
}

void UIQuick::SelectItem(GameObject* icon, int fingerId) {
    UIQuick* p = Registered("SelectItem");
    if (!p) return;
    int index = SlotBoxes::IndexOfIcon(icon);
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIQuick.SelectItem by touch");
    p->Select(index, true, fingerId);
}

void UIQuick::SelectItem(int index) {
    UIQuick* p = Registered("SelectItem");
    if (!p) return;
    ENGINE_REQUIRE_INDEX(index, SLOT_COUNT, "UIQuick.SelectItem by number");
    p->Select(index, false);
}

void UIQuick::Select(int index, bool resetView, int fingerId) {
    // Eating, reloading or searching in progress is abandoned; its completion never runs.
    UIWait::Hidden();
    if (resetView) {
        PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed;
        PlayerCamera::SetFov(NORMAL_FOV);
    }
    SlotBoxes::Tint(_curSelectItemBox.Get(), SlotBoxes::UNSELECTED);
    GameObject* box = SlotBoxes::Box(quicktemsParent.Get(), index);
    _curSelectItemBox = box;
    SlotBoxes::Tint(box, SlotBoxes::SELECTED);

    Item* item = _items[size_t(index)].Get();
    if (!item) {
        ClearCurSelectItem();
        UIOperation::HiddenOperation();
        return;
    }
    item->ShowInfo();
    if (_curSelectItemData != item) {
        ClearCurSelectItem();
        _curSelectItemData = item;
        item->SelectItem(selectItemPos.Get());
    }
    UIOperation::ShowOperation(index, _curSelectItemData.Get());
    DragItem::StartDrag(item, DragItem::QUICK_TAG, index, fingerId);
}

void UIQuick::OnPointerDown(PointerEventData& eventData) {
    // The element under this press, not under the first finger of the frame: a thumb held on the
    // joystick must not stop the other thumb from choosing a slot.
    if (Input::touchCount() == 0 || eventData.pointerId < 0) return;
    GameObject* touched = eventData.rawPointerPress.Get();
    if (touched && touched->name == SLOT_NAME) SelectItem(touched, eventData.pointerId);
}

Item* UIQuick::CurrentItem() { return _instance ? _instance->_curSelectItemData.Get() : nullptr; }

int UIQuick::SelectedIndex() {
    UIQuick* p = _instance.Get();
    GameObject* box = p ? p->_curSelectItemBox.Get() : nullptr;
    return box ? box->transform()->GetSiblingIndex() : -1;
}

}  // namespace game
