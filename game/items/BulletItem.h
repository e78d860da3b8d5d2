// An ammunition stack: one inventory object holding `curCount` rounds of one calibre. It has no
// behaviour of its own; taken in hand it stays hidden and firing it does nothing. The reload of the
// action controls draws rounds from these stacks into the gun in hand.
#pragma once

#include "game/items/BulletType.h"
#include "game/items/Item.h"

namespace game {

class BulletItem final : public Item {
    ENGINE_COMPONENT(BulletItem)
public:
    BulletItem() { itemType = ItemType::Bullet; }

    BulletType bulletType = BulletType::Bullet44;
    int curCount = 0;  // rounds in this stack
    int maxCount = 0;  // stack limit on the template; nothing reads it
};

}  // namespace game
