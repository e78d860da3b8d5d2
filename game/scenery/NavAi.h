// A marker component without behaviour, kept for scene set-ups that carry it.
#pragma once

#include "game/core/Engine.h"

namespace game {

class NavAi final : public Component {
    ENGINE_COMPONENT(NavAi)
};

}  // namespace game
