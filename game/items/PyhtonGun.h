// Pyhton: a revolver; a pull every 0.5 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class PyhtonGun final : public GunItem {
    ENGINE_COMPONENT(PyhtonGun)
public:
    static constexpr float FIRE_INTERVAL = 0.5f;             // seconds
    static constexpr const char* FIRE_STATE = "PyhtonFire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "PyhtonAimFire";

    PyhtonGun() = default;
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
