/*
 * FireBtnEvent clears the ready flag and zeroes the timer, so later calls return early until the
 * flag is set again.
 */
#include "game/items/AxeTool.h"

#include "game/core/AudioManager.h"

namespace game {

void AxeTool::Awake() {
    _canFire = true;
    // Timer and interval start equal, matching the ready flag: the first strike needs no wait.
    _curInterval = _fireInterval = STRIKE_INTERVAL;
    ToolItem::Awake();
}

void AxeTool::SelectItem(Transform* holder) {
    gameObject()->SetActive(true);
    transform()->SetParent(holder, true);
    transform()->SetLocalPosition({-0.37f, 0.1f, 0});
    transform()->SetLocalScale(selectScale);
    AudioManager::PlayOne(selectClip);
}

void AxeTool::FireBtnEvent() {
    if (!_canFire) return;
    _curInterval = 0;
    _canFire = false;
    if (_animator) _animator->Play(STRIKE_STATE);
    AudioManager::PlayOne(attackClip);
}

}  // namespace game
