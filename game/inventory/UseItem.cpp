#include "game/inventory/UseItem.h"

namespace game {

void UseItem::GetItem() { ++_getItemCalls; }

}  // namespace game
