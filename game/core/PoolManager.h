// A named component of the game scene with no behaviour of its own.
#pragma once

#include "game/core/Engine.h"

namespace game {

class PoolManager final : public Component {
    ENGINE_COMPONENT(PoolManager)
};

}  // namespace game
