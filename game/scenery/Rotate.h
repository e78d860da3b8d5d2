// Turns its object steadily about the world's vertical axis; stands still while game time does.
#pragma once

#include "game/core/Engine.h"

namespace game {

class Rotate final : public Component {
    ENGINE_COMPONENT(Rotate)
public:
    float rotationsPerSecond = 0.1f;  // full turns per second of game time

protected:
    void Update() override;
};

}  // namespace game
