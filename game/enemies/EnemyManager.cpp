/*
 * Spawns enemies through a chain of sequences: CreaterEnemy places one, waits, then starts its own
 * successor. SetNight first tells the enemies already listed, then starts the chain or stops it
 * through _spawnSequence. The pool and list are static and outlive a scene's manager, so Awake
 * rebuilds them.
 */
#include "game/enemies/EnemyManager.h"

#include <algorithm>

#include "game/enemies/Enemy.h"

namespace game {

void EnemyManager::Awake() {
    _instance = this;
    enemyPool = Pool<GameObject>(enemyObj.Get(), 0);
    enemyList.clear();
    _createrTime = START_CREATER_TIME;
}

// The result is clamped: 4 s less 0.5 gives 3.5, but 0.5 less 0.5 gives 0.2.
void EnemyManager::SetCreaterTime(float delta) {
    if (EnemyManager* m = Registered("SetCreaterTime"))
        m->_createrTime = std::max(m->_createrTime + delta, MIN_CREATER_TIME);
}

void EnemyManager::SetNight(bool night) {
    EnemyManager* m = Registered("SetNight");
    if (!m) return;
    m->_night = night;
    // By index: an enemy's SetNight does not change the list, but stay safe if one ever does.
    for (size_t i = 0; i < enemyList.size(); ++i)
        if (Enemy* e = enemyList[i].Get()) e->SetNight(night);
    if (night) {
        // The interval is passed by value and handed along the chain, so a later SetCreaterTime
        // counts from the next nightfall.
        m->_spawnSequence = m->StartSequence(m->CreaterEnemy(m->_createrTime));
    } else {
        m->StopSequence(m->_spawnSequence);
        m->_spawnSequence = {};
    }
}

Sequence EnemyManager::CreaterEnemy(float interval) {
    // A scene without spawn points has quiet nights.
    Transform* points = enemyPos ? enemyPos->transform() : nullptr;
    if (!points || points->childCount() == 0) {
        Log::Info("EnemyManager: no spawn points in this scene, so no enemies come");
        co_return;
    }
    Vector3 position = points->GetChild(Random::Range(0, points->childCount()))->Position();
    GameObject* object = enemyPool.Pop(position);
    Enemy* enemy = object ? object->GetComponent<Enemy>() : nullptr;
    if (!enemy) {
        Log::Error("EnemyManager.CreaterEnemy: the enemy template (enemyObj) is missing or has no Enemy");
        co_return;
    }
    object->SetActive(true);
    object->transform()->SetPosition(position);
    enemy->Init();
    enemy->SetNight(true);
    enemy->Creater();
    enemyList.push_back(Ref<Enemy>(enemy));
    ++_spawnCount;
    co_await Wait(interval);
    // Storing the newest handle lets daybreak stop the chain. The early returns skip this, so a
    // failed spawn ends it.
    _spawnSequence = StartSequence(CreaterEnemy(interval));
}

}  // namespace game
