// Scar: a battle rifle; a pull every 0.1 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class ScarGun final : public GunKind<ScarGun> {
    ENGINE_COMPONENT(ScarGun)
public:
    static constexpr float FIRE_INTERVAL = 0.1f;           // seconds
    static constexpr const char* FIRE_STATE = "ScarFire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "ScarAimFire";
};

}  // namespace game
