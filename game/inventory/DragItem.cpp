#include "game/inventory/DragItem.h"

#include "engine/gui/EventSystem.h"
#include "game/inventory/SlotBoxes.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/UIHint.h"

namespace game {

namespace {
bool IsSlotIcon(const GameObject* g) {
    return g && (g->name == UIBackpack::SLOT_NAME || g->name == UIQuick::SLOT_NAME);
}
}  // namespace

void DragItem::Awake() {
    _instance = this;
    gameObject()->SetActive(false);
}

bool DragItem::IsDragging() {
    DragItem* d = _instance.Get();
    return d && d->gameObject()->ActiveSelf();
}

void DragItem::StartDrag(Item* item, const std::string& sourceTag, int index, int fingerId) {
    DragItem* d = _instance.Get();
    if (!d) {
        Log::Error("DragItem.StartDrag: no drag icon in this scene");
        return;
    }
    // Without the pressing finger, the newest touch that began this frame (another thumb may be
    // holding the joystick); without a touch that began, the first touch carries the icon.
    int finger = fingerId;
    if (finger == NEWEST_TOUCH) {
        finger = Input::touchCount() > 0 ? Input::GetTouch(0).fingerId : 0;
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Began) finger = t.fingerId;
    }
    d->_fingerId = finger;
    d->_startFrame = Time::frameCount();
    d->_item = item;
    d->_itemPos = sourceTag;
    d->_itemIndex = index;
    // What lies under the finger now is the source slot. Recording it here means a tap that lifts
    // in the next frame drops on its own slot, never on the target of an earlier drag.
    Touch touch;
    if (d->FindFinger(touch)) d->_curUI = EventSystem::TopmostAt(touch.position);
    if (RectTransform* self = d->selfRect.Get())
        if (Image* image = self->GetComponent<Image>()) image->sprite = item ? item->icon : nullptr;
    PlayerCamera::canRota = false;
    if (d->gameObject()->ActiveSelf()) d->PlaceUnderPointer();
    else d->gameObject()->SetActive(true);  // placed under the pointer as it is shown
}

bool DragItem::FindFinger(Touch& touch) const {
    // A finger id comes back at once when a tap lifts between two frames and the same finger lands
    // again before the next: that frame lists the tap's ended touch first and the new one after it.
    // A drag started this frame is the new press's; one started earlier ends with the older touch.
    const bool startedNow = _startFrame == Time::frameCount();
    bool found = false;
    for (const Touch& t : Input::touches()) {
        if (t.fingerId != _fingerId) continue;
        if (!found || (startedNow && t.phase == TouchPhase::Began)) touch = t;
        found = true;
        if (!startedNow) break;
    }
    return found;
}

void DragItem::PlaceUnderPointer() {
    RectTransform* parent = parentRect.Get();
    RectTransform* self = selfRect.Get();
    Touch touch;
    if (!parent || !self || !FindFinger(touch)) return;
    Vector2 local;
    if (!parent->ScreenPointToLocalPoint(touch.position, local)) return;
    self->SetAnchors(parent->pivot, parent->pivot);
    // Above the finger, so the thumb does not hide what it carries.
    self->anchoredPosition = local + Vector2(0, fingerLift);
    if (RectTransform* frame = hoverFrame.Get()) {
        GameObject* slot = hoveredSlot();
        RectTransform* box = slot ? slot->transform()->parent()->gameObject()->GetComponent<RectTransform>() : nullptr;
        frame->gameObject()->SetActive(box != nullptr);
        if (box) {
            Rect r = box->GetScreenRect();
            Vector2 centre;
            if (parent->ScreenPointToLocalPoint(r.Center(), centre)) {
                frame->SetAnchors(parent->pivot, parent->pivot);
                frame->anchoredPosition = centre;
                Rect units = parent->rect(), pixels = parent->GetScreenRect();
                float sx = pixels.width > 0 ? units.width / pixels.width : 1;
                float sy = pixels.height > 0 ? units.height / pixels.height : 1;
                frame->sizeDelta = Vector2(r.width * sx + 12, r.height * sy + 12);
            }
        }
    }
}

GameObject* DragItem::hoveredSlot() const {
    GameObject* g = _curUI.Get();
    return gameObject()->ActiveSelf() && IsSlotIcon(g) ? g : nullptr;
}

void DragItem::Update() {
    Touch touch;
    if (!FindFinger(touch)) {
        // The finger is gone without an ended phase we saw: the drag ends with no drop.
        EndDrag();
        return;
    }
    if (touch.phase == TouchPhase::Canceled) {
        EndDrag();  // the system took the touch away: nothing moves
        return;
    }
    if (touch.phase == TouchPhase::Ended) {
        EndDrag();
        PutDownItem();
        // A drop that selects a quick-bar slot starts a new drag there; it ends with this one.
        EndDrag();
        return;
    }
    _curUI = EventSystem::TopmostAt(touch.position);
    PlaceUnderPointer();
}

void DragItem::EndDrag() {
    PlayerCamera::canRota = true;
    if (RectTransform* frame = hoverFrame.Get()) frame->gameObject()->SetActive(false);
    gameObject()->SetActive(false);
}

void DragItem::PutDownItem() {
    Item* item = _item.Get();
    const std::string source = _itemPos;
    const int s = _itemIndex;
    GameObject* target = _curUI.Get();
    if (!item) return;  // the dragged item went away meanwhile (a stack used up, a crate re-armed)
    if (!target) {
        // Over the open world: ask first. The answer acts on what is dragged now, not on a later drag.
        Ref<Item> dragged(item);
        UIHint::Show1(discardQuestion, [dragged, source, s] { Discard(dragged, source, s); });
        return;
    }
    const bool toBag = target->name == UIBackpack::SLOT_NAME;
    const bool toQuick = target->name == UIQuick::SLOT_NAME;
    if (!toBag && !toQuick) return;  // a button or a panel's background
    const int t = SlotBoxes::IndexOfIcon(target);
    if (toBag) {
        auto& bag = UIBackpack::GetBackpackItems();
        if (t < 0 || t >= UIBackpack::SLOT_COUNT) return;
        Item* other = bag[size_t(t)].Get();
        if (source == BACKPACK_TAG) {
            if (t == s) return;
            if (!other) {
                UIBackpack::Pop(s);
                UIBackpack::Push(item, t);
            } else {
                UIBackpack::Push(item, t);
                UIBackpack::Push(other, s);
                FlySwapped(*other, *target, UIBackpack::_instance->backpackItemsParent.Get(), s);
            }
        } else if (source == QUICK_TAG) {
            if (!other) {
                UIQuick::Pop(s);
                UIBackpack::Push(item, t);
                UIQuick::ClearCurSelectItem();
            } else {
                UIBackpack::Push(item, t);
                UIQuick::Push(other, s);
                UIQuick::ClearCurSelectItem();
                UIQuick::SelectItem(s);
                FlySwapped(*other, *target, UIQuick::_instance->quicktemsParent.Get(), s);
            }
        } else if (other) {
            return;  // catalogue and spoils items only go to empty slots
        } else if (source == CREATIVE_TAG) {
            UIBackpack::CreatePush(item, t);
        } else if (source == SPOILS_TAG) {
            UIBackpack::Push(item, t);
            UISpoilsInfo::Pop(s);
        }
        return;
    }
    auto& quick = UIQuick::GetQuickItems();
    if (t < 0 || t >= UIQuick::SLOT_COUNT) return;
    Item* other = quick[size_t(t)].Get();
    if (source == BACKPACK_TAG) {
        if (!other) {
            UIQuick::Push(item, t);
            UIBackpack::Pop(s);
        } else {
            UIQuick::Push(item, t);
            UIBackpack::Push(other, s);
            UIQuick::SelectItem(target);
            FlySwapped(*other, *target, UIBackpack::_instance->backpackItemsParent.Get(), s);
        }
    } else if (source == QUICK_TAG) {
        if (t == s) return;
        if (!other) {
            UIQuick::Pop(s);
            UIQuick::Push(item, t);
        } else {
            UIQuick::Push(item, t);
            UIQuick::Push(other, s);
            FlySwapped(*other, *target, UIQuick::_instance->quicktemsParent.Get(), s);
        }
        UIQuick::SelectItem(target);
    }
    // Catalogue and spoils items never go onto the quick bar.
}

void DragItem::FlySwapped(const Item& other, const GameObject& target, Transform* sourceSlots, int s) {
    SlotFlight* flight = swapFlight.Get();
    if (!flight || !sourceSlots || s < 0 || s >= sourceSlots->childCount()) return;
    GameObject* box = SlotBoxes::Box(sourceSlots, s);
    GameObject* landing =
        box && box->transform()->childCount() > 0 ? box->transform()->GetChild(0)->gameObject() : nullptr;
    auto* from = target.GetComponent<RectTransform>();
    auto* to = landing ? landing->GetComponent<RectTransform>() : nullptr;
    if (!from || !to) return;
    flight->Fly(other.icon, from->GetScreenRect().Center(), to->GetScreenRect().Center(),
                landing->GetComponent<Image>());
}

void DragItem::Discard(Ref<Item> dragged, const std::string& source, int index) {
    Item* item = dragged.Get();
    if (!item) return;
    // Only what still sits where the drag began: a dialog left open while the slots changed must
    // not throw away whatever has come into that slot since.
    if (source == QUICK_TAG) {
        auto& quick = UIQuick::GetQuickItems();
        if (index < 0 || index >= UIQuick::SLOT_COUNT || quick[size_t(index)] != item) return;
        UIQuick::Pop(index);
    } else if (source == BACKPACK_TAG) {
        auto& bag = UIBackpack::GetBackpackItems();
        if (index < 0 || index >= UIBackpack::SLOT_COUNT || bag[size_t(index)] != item) return;
        UIBackpack::Pop(index);
    } else {
        return;  // the catalogue never runs out; the spoils stay with their crate
    }
    // No slot refers to it any more: thrown away for good rather than left as a hidden object.
    item->Destroy();
}

}  // namespace game
