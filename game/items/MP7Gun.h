// MP7: a compact submachine gun; a pull every 0.08 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class MP7Gun final : public GunKind<MP7Gun> {
    ENGINE_COMPONENT(MP7Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.08f;         // seconds
    static constexpr const char* FIRE_STATE = "MP7Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "MP7AimFire";
};

}  // namespace game
