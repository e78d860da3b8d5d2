/*
 * Runs the controls of the item in hand. ShowOperation stores the item and rebinds the buttons for
 * its category; each frame Update casts the aim ray and then reads the keys. The ray sets
 * _canBuild, which gates placing a piece, and _curUseItem, which Use opens. A reload runs from
 * CanReplaceBullet through a timed wait to ReplaceBullet and SetMaxBullet(int), which draws rounds
 * from the stacks. _curBullet and _maxBullet hold the numbers shown, and a zero _maxBullet also
 * refuses a reload.
 */
#include "game/items/UIOperation.h"

#include <charconv>

#include "engine/physics/Collider.h"
#include "game/core/AudioManager.h"
#include "game/core/SceneTags.h"
#include "game/core/TextFormat.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/items/BuildItem.h"
#include "game/items/BulletItem.h"
#include "game/items/GunItem.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIWait.h"

namespace game {

namespace {
GunItem* AsGun(Item* item) { return item && item->itemType == ItemType::Gun ? dynamic_cast<GunItem*>(item) : nullptr; }

// A matching ammunition stack in `slot`, or none.
BulletItem* StackOf(const Ref<Item>& slot, BulletType calibre) {
    Item* item = slot.Get();
    if (!item || item->itemType != ItemType::Bullet) return nullptr;
    auto* stack = dynamic_cast<BulletItem*>(item);
    return stack && stack->bulletType == calibre ? stack : nullptr;
}
}  // namespace

void UIOperation::Start() {
    if (Button* b = jumpBtn.Get()) b->onClick.AddListener([this] { Jump(); });
    if (Button* b = useBtn.Get()) b->onClick.AddListener([this] { Use(); });
}

void UIOperation::Jump() { PlayerMovement::Jump(); }

void UIOperation::Use() {
    if (UseItem* container = _curUseItem.Get()) container->Show();
}

void UIOperation::Update() {
    // Scanned before the keys are read, so E and R act on this frame's _canBuild and container
    // rather than the last frame's.
    ScanTarget();
    FireKey();
    if (Input::GetKeyDown(KeyCode::R)) Use();
}

void UIOperation::ForgetContainer() {
    // Leaves early when no container is remembered, so the hints and the loot panel are closed
    // once as the aim moves off, not on every frame.
    if (!_curUseItem) return;
    _curUseItem.Reset();
    UIHint::Hidden3();
    UIHint::Hidden4();
    UISpoilsInfo::Close();
}

void UIOperation::ScanTarget() {
    Item* item = _curItem.Get();
    if (PlayerCamera::Ray(_hit, REACH)) {
        Collider* collider = _hit.collider;
        GameObject* target = collider ? collider->gameObject() : nullptr;
        // The tag is tested on the collider's own object, but the container is looked up through
        // its parents, so a child collider can stand for the whole container.
        if (target && target->CompareTag(USE_ITEM_TAG)) {
            // Building state and the preview stay as they were.
            if (UseItem* container = target->GetComponentInParent<UseItem>()) {
                _curUseItem = container;
                UIHint::Show4(container->itemName);
            }
        } else if (!target || !target->CompareTag(GROUND_TAG)) {
            _canBuild = false;
            ForgetContainer();
        } else if (item && item->itemType == ItemType::Build) {
            // Ground under the ray allows placing, and the piece gets the hit point every frame so
            // that its preview can follow the aim.
            _canBuild = true;
            item->StartBuildItem(_hit.point);
        } else if (!item) {
            _canBuild = false;
        }
        return;
    }
    if (item) {
        _canBuild = false;
        // Called for whatever is in hand, without a category test; the virtual call leaves the
        // response to the item.
        item->StopBuildItem();
    }
    ForgetContainer();
}

void UIOperation::FireKey() {
    Item* item = _curItem.Get();
    if (!item || !Input::GetKey(KeyCode::E)) return;
    switch (item->itemType) {
        // Pieces go through BuildItemFire for its _canBuild check. Ammunition does nothing, and
        // the other categories fire directly without passing through fireEvent.
        case ItemType::Build: BuildItemFire(); break;
        case ItemType::Bullet: break;
        default: item->FireBtnEvent(); break;
    }
}

// Control sets ----------------------------------------------------------------------------------

void UIOperation::ShowOperation(int index, Item* item) {
    UIOperation* p = Registered("ShowOperation");
    if (!p) return;
    // CanReplaceBullet returns at once while this is set, so each change of controls starts with
    // it cleared.
    p->_replaceBullet = false;
    bool shown = item != nullptr;
    if (GameObject* g = p->itemOperation.Get()) g->SetActive(shown);
    if (FireButton* f = p->fire2Btn.Get()) f->gameObject()->SetActive(shown);
    if (!item) return;
    p->_curItem = item;
    p->_curItemIndex = index;
    switch (item->itemType) {
        case ItemType::Build: p->BuildItemSet(*item); break;
        case ItemType::Tool: p->ToolItemSet(); break;
        case ItemType::Gun: p->GunItemSet(*item); break;
        case ItemType::Consume: p->ConsumeItemSet(); break;
        case ItemType::Bullet: break;  // the previous set's buttons stay as they were
    }
}

void UIOperation::HiddenOperation() {
    UIOperation* p = Registered("HiddenOperation");
    if (!p) return;
    if (GameObject* g = p->itemOperation.Get()) g->SetActive(false);
    if (FireButton* f = p->fire2Btn.Get()) f->gameObject()->SetActive(false);
    // With no item in hand the fire actions and reload requests do nothing, although the buttons
    // keep their bindings.
    p->_curItem.Reset();
}

void UIOperation::BindFire(void (UIOperation::*action)()) {
    // The callback is stored in the buttons as well as here, so it holds a Ref and does nothing
    // once the panel is gone.
    Ref<UIOperation> self(this);
    auto fire = [self, action] {
        if (UIOperation* p = self.Get()) (p->*action)();
    };
    // A fresh list replaces the old one; adding to it would also run the previous category's
    // action on each shot.
    fireEvent = ActionList<>();
    fireEvent.AddListener(fire);
    if (FireButton* f = fire1Btn.Get()) f->fireEvent = fire;
    if (FireButton* f = fire2Btn.Get()) f->fireEvent = fire;
}

void UIOperation::Bind(const Ref<Button>& button, ActionList<>& list, std::function<void()> action) {
    // The list is replaced and then assigned over onClick, so one click runs only the newest
    // action.
    list = ActionList<>();
    list.AddListener(std::move(action));
    if (Button* b = button.Get()) b->onClick = list;
}

void UIOperation::SetShown(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void UIOperation::BuildItemSet(Item& item) {
    BindFire(&UIOperation::BuildItemFire);
    SetShown(btn1, true);
    // The button turns the piece bound here, whereas the fire action looks up the item in hand at
    // each call. If the cast fails, the Ref is empty and a click does nothing.
    Ref<BuildItem> piece(dynamic_cast<BuildItem*>(&item));
    Bind(btn1, btn1Event, [piece] {
        if (BuildItem* b = piece.Get()) b->RotaItem();
    });
    SetShown(btn2, false);
    SetShown(btn3, false);
    if (Text* t = gunBullet.Get()) t->gameObject()->SetActive(false);
    if (Image* i = Image1.Get()) i->sprite = rotaImage;
}

void UIOperation::ToolItemSet() {
    BindFire(&UIOperation::ToolItemFire);
    ShowFireAlone();
}

void UIOperation::GunItemSet(Item& item) {
    BindFire(&UIOperation::GunItemFire);
    SetShown(btn1, true);
    Bind(btn1, btn1Event, [] { CanReplaceBullet(); });
    SetShown(btn2, true);
    Ref<GunItem> gun(AsGun(&item));
    Bind(btn2, btn2Event, [gun] {
        if (GunItem* g = gun.Get()) g->AimAt();
    });
    SetShown(btn3, false);
    if (Text* t = gunBullet.Get()) t->gameObject()->SetActive(true);
    if (Image* i = Image1.Get()) i->sprite = bulletImage;
    // Relies on ShowOperation having stored the gun in _curItem, since the reserve is counted for
    // that gun's calibre. This write still shows the old magazine count, which SetCurBullet then
    // corrects.
    SetMaxBullet();
    if (GunItem* g = AsGun(&item)) SetCurBullet(g->curBullet);
}

void UIOperation::ConsumeItemSet() {
    BindFire(&UIOperation::ConsumeItemFire);
    ShowFireAlone();
}

// Tools and consumables have the fire button alone: no reload, aim or turn, and no rounds count.
void UIOperation::ShowFireAlone() {
    SetShown(btn1, false);
    SetShown(btn2, false);
    SetShown(btn3, false);
    if (Text* t = gunBullet.Get()) t->gameObject()->SetActive(false);
}

// The fire actions address whatever is in hand at the time of the call.
void UIOperation::BuildItemFire() {
    // _canBuild comes from the latest scan, so a piece is not placed while the ray misses or meets
    // something other than ground or a container.
    if (Item* item = _curItem.Get(); item && _canBuild) item->FireBtnEvent();
}
void UIOperation::ToolItemFire() {
    if (Item* item = _curItem.Get()) item->FireBtnEvent();
}
void UIOperation::GunItemFire() {
    if (Item* item = _curItem.Get()) item->FireBtnEvent();
}
void UIOperation::ConsumeItemFire() {
    if (Item* item = _curItem.Get()) item->FireBtnEvent();
}

// Ammunition ------------------------------------------------------------------------------------

void UIOperation::WriteAmmunition() {
    Text* t = gunBullet.Get();
    if (!t) return;
    // Rewritten on every shot: the numbers go through stack buffers into the text's own storage.
    char magazine[16], reserve[16];
    // to_chars writes no terminating zero, so the returned end pointers give the lengths. Sixteen
    // characters hold any 32-bit int, whose longest form has 11. With the default format, 30 and
    // 90 read "30 / 90".
    char* magazineEnd = std::to_chars(magazine, magazine + sizeof magazine, _curBullet).ptr;
    char* reserveEnd = std::to_chars(reserve, reserve + sizeof reserve, _maxBullet).ptr;
    FormatTextInto(t->text, bulletFormat,
                   {std::string_view(magazine, size_t(magazineEnd - magazine)),
                    std::string_view(reserve, size_t(reserveEnd - reserve))});
}

void UIOperation::SetCurBullet(int count) {
    UIOperation* p = Registered("SetCurBullet");
    if (!p) return;
    p->_curBullet = count;
    p->WriteAmmunition();
}

int UIOperation::CountReserve(BulletType calibre) {
    int reserve = 0;
    // Empty slots, other items and other calibres yield no stack and add nothing.
    for (const Ref<Item>& slot : UIBackpack::GetBackpackItems())
        if (BulletItem* stack = StackOf(slot, calibre)) reserve += stack->curCount;
    for (const Ref<Item>& slot : UIQuick::GetQuickItems())
        if (BulletItem* stack = StackOf(slot, calibre)) reserve += stack->curCount;
    return reserve;
}

int UIOperation::DrawBullets(BulletType calibre, int need, int& reserve) {
    // For example, a need of 30 with 20 rounds in backpack slot 5 and 50 in slot 2 empties slot 5,
    // takes 10 from slot 2, leaves a reserve of 40 and returns 30.
    int remaining = need;
    reserve = 0;
    // One walk over both panels: is the slot in the backpack, and its index there.
    auto take = [&](BulletItem& stack, bool backpack, int index) {
        int c = stack.curCount;
        // Once the need is met, or if it was zero or less from the start, the walk goes on only to
        // add up the reserve.
        if (remaining <= 0) {
            reserve += c;
        } else if (remaining < c) {
            if (backpack) UIBackpack::Use(index, remaining);
            else UIQuick::Use(index, remaining);
            // Read after Use, so that only the rounds left in the stack are counted.
            reserve += stack.curCount;
            remaining = 0;
        } else {
            // A stack holding exactly the remaining need also ends here, so no stack of zero
            // rounds keeps a slot.
            stack.curCount = 0;
            if (backpack) UIBackpack::DestoryPop(index);
            else UIQuick::Pop(index);
            remaining -= c;
        }
    };
    UIBackpack::Slots& bag = UIBackpack::GetBackpackItems();
    for (int i = UIBackpack::SLOT_COUNT - 1; i >= 0; --i)
        if (BulletItem* stack = StackOf(bag[size_t(i)], calibre)) take(*stack, true, i);
    UIQuick::Slots& bar = UIQuick::GetQuickItems();
    for (int i = UIQuick::SLOT_COUNT - 1; i >= 0; --i)
        if (BulletItem* stack = StackOf(bar[size_t(i)], calibre)) take(*stack, false, i);
    // Less than the need when the stacks run out: a need of 30 with 12 rounds in all returns 12.
    return need - remaining;
}

void UIOperation::SetMaxBullet() {
    UIOperation* p = Registered("SetMaxBullet");
    if (!p) return;
    GunItem* gun = AsGun(p->_curItem.Get());
    if (!gun) return;
    p->_maxBullet = CountReserve(gun->bulletType);
    p->WriteAmmunition();
}

void UIOperation::SetMaxBullet(int need) {
    UIOperation* p = Registered("SetMaxBullet");
    if (!p) return;
    // A reload completes only into a gun: after a stack was taken in hand the gun's buttons stay up.
    GunItem* gun = AsGun(p->_curItem.Get());
    if (!gun) return;
    // Drawing rounds changes the inventory panels, so the gun is held by a Ref and checked again
    // before its magazine is written.
    Ref<GunItem> keep(gun);
    int reserve = 0;
    int taken = DrawBullets(gun->bulletType, need, reserve);
    if (!keep) return;
    gun->curBullet += taken;
    // DrawBullets has already totalled what is left, which saves a second count. A magazine of 5
    // out of 30 with 40 in reserve ends as 30 and 15.
    p->_maxBullet = reserve;
    p->_curBullet = gun->curBullet;
    p->WriteAmmunition();
}

void UIOperation::CanReplaceBullet() {
    UIOperation* p = Registered("CanReplaceBullet");
    if (!p || p->_replaceBullet) return;
    GunItem* gun = AsGun(p->_curItem.Get());
    if (!gun) return;
    // Tested before the full-magazine check, so an empty reserve plays the sound even when the
    // magazine is full.
    if (p->_maxBullet == 0) {
        p->_replaceBullet = false;
        AudioManager::PlayOne(p->notBulletClip);
        return;
    }
    if (gun->curBullet == gun->maxBullet) return;
    // Blocks further requests until the wait ends or the control set changes.
    p->_replaceBullet = true;
    Ref<UIOperation> self(p);
    UIWait::Show(
        gun->replaceBulletTime,
        [self] {
            if (UIOperation* op = self.Get()) op->ReplaceBullet();
        },
        p->reloadingText);
}

void UIOperation::ReplaceBullet() {
    // Cleared before the gun is looked up, so a wait that ends without a gun in hand does not
    // block later reloads.
    _replaceBullet = false;
    ++_reloads;
    // The need is taken now, so rounds fired during the wait are loaded too.
    if (GunItem* gun = AsGun(_curItem.Get())) SetMaxBullet(gun->maxBullet - gun->curBullet);
}

}  // namespace game
