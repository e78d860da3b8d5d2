// AK74: an assault rifle; a pull every 0.1 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class AK74Gun final : public GunKind<AK74Gun> {
    ENGINE_COMPONENT(AK74Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.1f;           // seconds
    static constexpr const char* FIRE_STATE = "AK74Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "AK74AimFire";
};

}  // namespace game
