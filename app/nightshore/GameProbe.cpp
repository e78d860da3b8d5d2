#include "app/nightshore/GameProbe.h"

#include <cmath>

#include "engine/scene/Transform.h"
#include "game/enemies/EnemyManager.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/BulletItem.h"
#include "game/items/GunItem.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"

namespace nightshore {

namespace {

// The rounds carried, in the quick bar and the backpack: those the guns carried can fire, and the rest.
void CountRounds(SurvivalSnapshot& s) {
    if (!game::UIQuick::_instance || !game::UIBackpack::_instance) return;
    const auto& bar = game::UIQuick::GetQuickItems();
    const auto& bag = game::UIBackpack::GetBackpackItems();
    bool fired[4] = {};  // by calibre: a gun carried fires it
    int stacks[4] = {};
    auto look = [&](const game::Item* item) {
        if (!item) return;
        if (item->itemType == game::ItemType::Gun) {
            auto& gun = static_cast<const game::GunItem&>(*item);
            fired[int(gun.bulletType) & 3] = true;
            s.rounds += gun.curBullet;
        } else if (item->itemType == game::ItemType::Bullet) {
            auto& ammo = static_cast<const game::BulletItem&>(*item);
            stacks[int(ammo.bulletType) & 3] += ammo.curCount;
        }
    };
    for (const auto& item : bar) look(item.Get());
    for (const auto& item : bag) look(item.Get());
    for (int c = 0; c < 4; ++c) (fired[c] ? s.rounds : s.spareRounds) += stacks[c];
}

}  // namespace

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
    const engine::Vector3 me = player ? player->transform()->Position() : engine::Vector3{};
    float nearest = -1;
    for (const auto& enemy : game::EnemyManager::enemyList) {
        const game::Enemy* e = enemy.Get();
        if (!e || e->curState() == game::Enemy::State::Die) continue;
        ++s.enemiesAlive;
        if (!s.playerAlive || !e->gameObject()->ActiveInHierarchy()) continue;
        float d = engine::Vector3::SqrDistance(e->transform()->Position(), me);
        if (nearest < 0 || d < nearest) nearest = d;
    }
    s.nearestEnemy = nearest < 0 ? -1 : std::sqrt(nearest);
    CountRounds(s);
    if (game::UIOperation* op = game::UIOperation::_instance.Get()) s.reloads = op->reloads();
    return s;
}

void TimelineWatcher::Observe(const SurvivalSnapshot& now, double realSeconds, std::vector<TimelineEvent>& out) {
    auto add = [&](const char* what) { out.push_back(TimelineEvent{realSeconds, what, now.day, now.time}); };
    if (_seen && now.present && _last.present) {
        if (now.night && !_last.night) add("nightfall");
        if (!now.night && _last.night) add("daybreak");
    }
    if (_seen && _last.playerAlive && !now.playerAlive) {
        add("game over");
        _awaitingNewGame = true;
    }
    // The new scene's player is in play a frame before its survival state has set the clock (at
    // its first run): the new game is told once that state is there, with its own day and time.
    if (_awaitingNewGame && now.playerAlive && now.present) {
        add("new game");
        _awaitingNewGame = false;
    }
    _last = now;
    _seen = true;
}

}  // namespace nightshore
