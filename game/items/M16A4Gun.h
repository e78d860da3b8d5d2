// M16A4: a rifle; a pull every 0.1 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class M16A4Gun final : public GunKind<M16A4Gun> {
    ENGINE_COMPONENT(M16A4Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.1f;            // seconds
    static constexpr const char* FIRE_STATE = "M16A4Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "M16A4AimFire";
};

}  // namespace game
