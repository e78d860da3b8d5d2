// PPSh41: a drum-fed submachine gun; a pull every 0.08 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class PPSh41Gun final : public GunKind<PPSh41Gun> {
    ENGINE_COMPONENT(PPSh41Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.08f;            // seconds
    static constexpr const char* FIRE_STATE = "PPSh41Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "PPSh41AimFire";
};

}  // namespace game
