/*
 * Adds to the trap a shared spark pool and a hit that also slows.
 */
#include "game/enemies/PowerGrid.h"

#include "game/enemies/Enemy.h"

namespace game {

void PowerGrid::EnsureKindPool() { EnsurePool(_effPool, _effPoolTemplate, eff.Get()); }

void PowerGrid::HitEnemy(Enemy& enemy, GameObject* effect) {
    if (effect) {
        effect->transform()->SetParent(enemy.transform());
        effect->transform()->SetLocalPosition({0, 1, 0});
        effect->SetActive(true);
    }
    // The shock lands even when there is no spark to show.
    enemy.InjuredSlowDown(damage, value2, value3);
}

}  // namespace game
