/*
 * Clones tools and sets _canFire again once _curInterval has reached _fireInterval; while _canFire
 * is true, no time is added.
 */
#include "game/items/ToolItem.h"

#include "engine/time/FrameTimer.h"

namespace game {

Item* ToolItem::InstantiateItem() { return static_cast<ToolItem*>(Item::InstantiateItem()); }

void ToolItem::Update() {
    if (_canFire) return;
    _curInterval += Time::deltaTime();
    if (HasElapsed(_curInterval, _fireInterval)) _canFire = true;
}

}  // namespace game
