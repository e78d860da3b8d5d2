// AK74: an assault rifle; a pull every 0.1 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class AK74Gun final : public GunItem {
    ENGINE_COMPONENT(AK74Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.1f;           // seconds
    static constexpr const char* FIRE_STATE = "AK74Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "AK74AimFire";

    AK74Gun() = default;
    void FireBtnEvent() override { Pull(); }

protected:
    void Awake() override {
        SetInterval(FIRE_INTERVAL);
        GunItem::Awake();
    }

private:
    void FireAnima() override {
        if (_animator) _animator->Play(aimAt ? AIM_FIRE_STATE : FIRE_STATE);
    }
};

}  // namespace game
