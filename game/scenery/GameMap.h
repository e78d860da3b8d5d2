// A marker component without behaviour: it tags the root of the scenery the builder sets out.
#pragma once

#include "game/core/Engine.h"

namespace game {

class GameMap final : public Component {
    ENGINE_COMPONENT(GameMap)
};

}  // namespace game
