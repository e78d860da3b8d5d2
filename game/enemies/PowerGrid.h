// A power-grid trap: hurts like a damage trap, and slows each enemy it shocks to `value2` of its
// speed until `value3` seconds after the last shock (shocks compound). Its spark rides on the enemy,
// one unit above its feet. The player is hurt, never slowed.
#pragma once

#include "game/enemies/Trap.h"

namespace game {

class PowerGrid final : public Trap {
    ENGINE_COMPONENT(PowerGrid)
public:
    static inline Pool<GameObject> _effPool;  // sparks shared by the scene's power grids

    float value2 = 0.5f;  // speed factor of a shocked enemy
    float value3 = 3;     // seconds until its speed comes back

    PowerGrid() { trapType = TrapType::SlowDown; }

protected:
    void EnsureKindPool() override;
    Pool<GameObject>& EffectPool() override { return _effPool; }
    void HitEnemy(Enemy& enemy, GameObject* effect) override;
    float EffectSeconds() const override { return 0.5f; }

private:
    static inline Ref<GameObject> _effPoolTemplate;
};

}  // namespace game
