// Item categories. The category decides the control set shown for the item in hand, how inventory
// slots label it and which catalogue map a loot draw takes it from.
#pragma once

#include <cstdint>

namespace game {

enum class ItemType : int32_t {
    Build = 0,    // building piece, placed into the world
    Tool = 1,     // tool held in hand
    Gun = 2,      // firearm
    Bullet = 3,   // ammunition stack (BulletItem)
    Consume = 4,  // food, drink or medicine
};

}  // namespace game
