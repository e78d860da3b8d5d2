// A named component of the game scene with no behaviour of its own.
#pragma once

#include "game/core/Engine.h"

namespace game {

class GameData final : public Component {
    ENGINE_COMPONENT(GameData)
public:
    static inline Ref<GameData> _instance;  // declared for callers; never set
};

}  // namespace game
