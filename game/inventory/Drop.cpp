#include "game/inventory/Drop.h"

namespace game {

void Drop::Init() { ++_initCount; }

}  // namespace game
