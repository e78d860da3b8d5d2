#include "app/nightshore/GameProbe.h"

#include "game/enemies/EnemyManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"

namespace nightshore {

SurvivalSnapshot ReadSurvival() {
    SurvivalSnapshot s;
    engine::GameObject* player = game::PlayerMovement::player.Get();
    s.playerAlive = player && player->ActiveInHierarchy();
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!state) return s;  // before its first run, or no game scene
    s.present = true;
    s.day = state->day();
    s.time = state->time();
    s.night = state->night();
    s.health = state->curhp();
    s.maxHealth = state->maxhp();
    s.food = state->food();
    s.water = state->water();
    s.killEnemy = game::PlayerState::killEnemy;
    s.buildNum = game::PlayerState::buildNum;
    s.fireNum = game::PlayerState::fireNum;
    if (game::EnemyManager* spawner = game::EnemyManager::_instance.Get()) s.enemiesSpawned = spawner->spawnCount();
    for (const auto& enemy : game::EnemyManager::enemyList)
        if (const game::Enemy* e = enemy.Get(); e && e->curState() != game::Enemy::State::Die) ++s.enemiesAlive;
    if (game::UIOperation* op = game::UIOperation::_instance.Get()) s.reloads = op->reloads();
    return s;
}

void TimelineWatcher::Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<TimelineEvent>& out) {
    auto add = [&](const char* what) { out.push_back(TimelineEvent{realSeconds, what, now.day, now.time}); };
    if (_seen && now.present && _last.present) {
        if (now.night && !_last.night) add("nightfall");
        if (!now.night && _last.night) add("daybreak");
    }
    if (_seen && _last.playerAlive && !now.playerAlive) add("game over");
    if (_seen && !_last.playerAlive && now.playerAlive) add("new game");
    _last = now;
    _seen = true;
}

}  // namespace nightshore
