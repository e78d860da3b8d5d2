// Pyhton: a revolver; a pull every 0.5 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class PyhtonGun final : public GunKind<PyhtonGun> {
    ENGINE_COMPONENT(PyhtonGun)
public:
    static constexpr float FIRE_INTERVAL = 0.5f;             // seconds
    static constexpr const char* FIRE_STATE = "PyhtonFire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "PyhtonAimFire";
};

}  // namespace game
