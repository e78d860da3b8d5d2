#include "game/enemies/EnemyManager.h"

#include <algorithm>

namespace game {

void EnemyManager::Awake() {
    _instance = this;
    enemyList.clear();
    _createrTime = START_CREATER_TIME;
}

void EnemyManager::SetCreaterTime(float delta) {
    if (EnemyManager* m = Registered("SetCreaterTime")) m->_createrTime = std::max(m->_createrTime + delta, MIN_CREATER_TIME);
}

void EnemyManager::SetNight(bool night) {
    EnemyManager* m = Registered("SetNight");
    if (!m) return;
    m->_night = night;
    ++m->_nightCalls;
}

}  // namespace game
