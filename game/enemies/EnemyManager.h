// Brings enemies into the world at night and keeps the pool and the list of enemies in play. At
// nightfall (SetNight(true)) it places an enemy at a random spawn point at once and then one more
// every spawn interval until daybreak; the interval shrinks by 0.5 s each night, to 0.2 s at least.
// Enemies are not removed at daybreak: they hunt until they die, then return to the pool.
#pragma once

#include <vector>

#include "game/core/Engine.h"
#include "game/core/Pool.h"
#include "game/core/RegisteredInstance.h"
#include "game/enemies/Enemy.h"

namespace game {

class EnemyManager final : public Component, public RegisteredInstance<EnemyManager, "EnemyManager", "enemy manager"> {
    ENGINE_COMPONENT(EnemyManager)
public:
    static inline Pool<GameObject> enemyPool;         // inactive enemies ready for reuse (template enemyObj)
    static inline std::vector<Ref<Enemy>> enemyList;  // spawned and not yet finished dying, in spawn order

    Ref<GameObject> enemyObj;  // the enemy template
    Ref<GameObject> enemyPos;  // its children mark the spawn points

    // Adds `delta` seconds to the spawn interval; it never goes below MIN_CREATER_TIME.
    static void SetCreaterTime(float delta);
    // Tells every listed enemy (first to last); then night on starts spawning, off stops it.
    static void SetNight(bool night);

    static constexpr float START_CREATER_TIME = 4.0f;  // seconds between spawns before the first night
    static constexpr float MIN_CREATER_TIME = 0.2f;    // seconds

    float createrTime() const { return _createrTime; }
    bool night() const { return _night; }  // the last SetNight asked for
    bool spawning() const { return IsSequenceRunning(_spawnSequence); }
    int spawnCount() const { return _spawnCount; }  // enemies placed in this scene

protected:
    void Awake() override;

private:
    Sequence CreaterEnemy(float interval);

    float _createrTime = START_CREATER_TIME;  // spawn interval, seconds, >= MIN_CREATER_TIME
    SequenceHandle _spawnSequence;            // the running spawn sequence, or none
    bool _night = false;
    int _spawnCount = 0;
};

}  // namespace game
