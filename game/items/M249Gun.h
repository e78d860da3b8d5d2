// M249: a light machine gun; a pull every 0.1 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class M249Gun final : public GunKind<M249Gun> {
    ENGINE_COMPONENT(M249Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.1f;           // seconds
    static constexpr const char* FIRE_STATE = "M249Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "M249AimFire";
};

}  // namespace game
