// Glock19: a pistol; a pull every 0.15 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class Glock19Gun final : public GunKind<Glock19Gun> {
    ENGINE_COMPONENT(Glock19Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.15f;             // seconds
    static constexpr const char* FIRE_STATE = "Glock19Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "Glock19AimFire";
};

}  // namespace game
