// MP7: a compact submachine gun; a pull every 0.08 s at most while the trigger is held.
#pragma once

#include "game/items/GunItem.h"

namespace game {

class MP7Gun final : public GunItem {
    ENGINE_COMPONENT(MP7Gun)
public:
    static constexpr float FIRE_INTERVAL = 0.08f;         // seconds
    static constexpr const char* FIRE_STATE = "MP7Fire";  // animator states
    static constexpr const char* AIM_FIRE_STATE = "MP7AimFire";

    MP7Gun() = default;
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
