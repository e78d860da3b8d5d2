/*
 * Carries one use of a consumable from the press to the gauges. FireBtnEvent starts the cooldown
 * and the wait bar, whose callback runs Use; Update adds up frame time until another press is
 * accepted.
 */
#include "game/items/ConsumeItem.h"

#include "engine/time/FrameTimer.h"
#include "game/core/AudioManager.h"
#include "game/inventory/UIQuick.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIWait.h"

namespace game {

Item* ConsumeItem::InstantiateItem() { return static_cast<ConsumeItem*>(Item::InstantiateItem()); }

void ConsumeItem::SelectItem(Transform* holder) {
    gameObject()->SetActive(true);
    transform()->SetParent(holder, true);
    transform()->SetLocalScale(selectScale);
    transform()->SetLocalPosition({0, 0.1f, 0});
}

void ConsumeItem::Update() {
    if (_canFire) return;
    _curInterval += Time::deltaTime();
    if (HasElapsed(_curInterval, _fireInterval)) _canFire = true;
}

void ConsumeItem::FireBtnEvent() {
    if (!_canFire) return;
    _curInterval = 0;
    _canFire = false;
    if (_animator) _animator->Play(USE_STATE);
    if (useClip) AudioManager::PlayOne(useClip);
    // The wait bar outlives nothing it calls: the item is still in hand when it completes, because
    // selecting another slot hides the bar first.
    Ref<ConsumeItem> self(this);
    UIWait::Show(
        USE_SECONDS,
        [self] {
            // The item is looked up again through the Ref, so a callback that finds it gone does
            // nothing.
            if (ConsumeItem* c = self.Get()) c->Use();
        },
        EATING_CAPTION);
}

void ConsumeItem::Use() {
    // A zero leaves its gauge alone: an item with only food set makes just the SetFood call.
    if (hp != 0) PlayerState::SetHp(hp);
    if (food != 0) PlayerState::SetFood(food);
    if (water != 0) PlayerState::SetWater(water);
    UIQuick::Use(this, 1);
}

void ConsumeItem::Destroy() {
    engine::Destroy(gameObject());
    UIQuick::Pop(this);
}

}  // namespace game
