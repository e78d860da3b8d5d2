/*
 * Polls keyboard, mouse and gamepad once a frame and turns them into the calls that choose slots,
 * fire, aim, reload and open the backpack. Slot choices go to UIQuick, while firing and reloading
 * go through UIOperation, which is asked for the item in hand at each action. AimAt both enters
 * and leaves aim, so the gun put into aim is kept in _aimed and only that gun is released later.
 */
#include "game/items/ItemKeys.h"

#include "game/inventory/UIQuick.h"
#include "game/items/GunItem.h"
#include "game/items/UIOperation.h"
#include "game/ui/UIInfo.h"

namespace game {

namespace {
GunItem* GunInHand() {
    UIOperation* op = UIOperation::_instance.Get();
    Item* item = op ? op->curItem() : nullptr;
    return item && item->itemType == ItemType::Gun ? dynamic_cast<GunItem*>(item) : nullptr;
}
void ClickIfShown(const Ref<Button>& button) {
    // A button hidden in the hierarchy ignores the shortcut, just as it could not be touched.
    if (Button* b = button.Get(); b && b->gameObject()->ActiveInHierarchy()) b->Click();
}
}  // namespace

void ItemKeys::SelectSlot(int index) {
    UIQuick* quick = UIQuick::_instance.Get();
    Transform* slots = quick ? quick->quicktemsParent.Get() : nullptr;
    // Callers may pass any index; one outside the bar, or a missing quick bar, does nothing.
    if (!slots || index < 0 || index >= slots->childCount()) return;
    Transform* box = slots->GetChild(index);
    if (box->childCount() > 0) UIQuick::SelectItem(box->GetChild(0)->gameObject());
}

void ItemKeys::StepSlot(int step) {
    int current = UIQuick::SelectedIndex();
    int n = UIQuick::SLOT_COUNT;
    // With no slot highlighted, stepping right starts at the first slot and left at the last.
    // Adding n before the second modulo keeps the result from going negative: with 8 slots, -1
    // from slot 0 gives (-1 + 8) % 8 = 7.
    SelectSlot(current < 0 ? (step > 0 ? 0 : n - 1) : ((current + step) % n + n) % n);
}

void ItemKeys::Fire() {
    UIOperation* op = UIOperation::_instance.Get();
    // The fire list stays bound after the controls are hidden, so the item in hand is checked
    // first.
    if (op && op->curItem()) op->fireEvent.Invoke();
}

void ItemKeys::StartAim() {
    GunItem* gun = GunInHand();
    if (!gun || gun->aimAt) return;
    gun->AimAt();
    _aimed = gun;
}

void ItemKeys::StopAim() {
    // Only the gun this control put into aim, and only while it is still the one in hand.
    GunItem* gun = _aimed.Get();
    // Forgotten even if the gun was swapped away, so a later release cannot act on it.
    _aimed.Reset();
    // Without the aimAt test, a gun that had already left aim would be put back into it.
    if (gun && gun == GunInHand() && gun->aimAt) gun->AimAt();
}

void ItemKeys::Reload() {
    if (GunInHand()) UIOperation::CanReplaceBullet();
}

void ItemKeys::ToggleInventory() { UIInfo::SetInfoState(!UIInfo::IsShown()); }

void ItemKeys::Update() {
    UIOperation* op = UIOperation::_instance.Get();
    if (useDesktopKeys) {
        for (int k = 0; k < UIQuick::SLOT_COUNT; ++k)
            if (Input::GetKeyDown(KeyCode(int(KeyCode::Alpha1) + k))) SelectSlot(k);
        float wheel = Input::mouseScrollDelta().y;
        if (wheel != 0) StepSlot(wheel > 0 ? -1 : 1);  // wheel up goes left, as on a hot bar
        if (Input::GetKeyDown(RELOAD_KEY)) Reload();
        if (Input::GetKeyDown(INVENTORY_KEY)) ToggleInventory();
        // While the pointer is free the left button is a finger on the on-screen controls instead.
        if (Input::touchCount() == 0) {
            if (Input::GetMouseButton(0)) Fire();
            if (Input::GetMouseButtonDown(1)) StartAim();
        }
        // Read outside the touch check, so a release during a touch still ends the aim.
        if (Input::GetMouseButtonUp(1)) StopAim();
    }
    if (!Input::gamepadConnected()) {
        // An unplugged pad never reports the trigger's release, so the aim it held ends here.
        if (_triggerAim) StopAim();
        _triggerAim = false;
        return;
    }
    if (Input::GetGamepadAxis(GamepadAxis::RightTrigger) > TRIGGER_PRESSED) Fire();
    bool aim = Input::GetGamepadAxis(GamepadAxis::LeftTrigger) > TRIGGER_PRESSED;
    if (aim && !_triggerAim) StartAim();
    if (!aim && _triggerAim) StopAim();
    _triggerAim = aim;
    if (Input::GetGamepadButtonDown(GamepadButton::LeftShoulder)) StepSlot(-1);
    if (Input::GetGamepadButtonDown(GamepadButton::RightShoulder)) StepSlot(1);
    if (Input::GetGamepadButtonDown(GamepadButton::West)) Reload();
    if (Input::GetGamepadButtonDown(GamepadButton::North)) ToggleInventory();
    if (op) {
        if (Input::GetGamepadButtonDown(GamepadButton::South)) ClickIfShown(op->jumpBtn);
        if (Input::GetGamepadButtonDown(GamepadButton::East)) ClickIfShown(op->useBtn);
    }
}

}  // namespace game
