// Gives every child of `threes` a random yaw (a whole number of degrees, 0 to 360), upright. The
// component's hooks do nothing: the scene's builder calls Three() once, as a level editor would.
#pragma once

#include "game/core/Engine.h"

namespace game {

class Map final : public Component {
    ENGINE_COMPONENT(Map)
public:
    Ref<GameObject> threes;

    void Three();
};

}  // namespace game
