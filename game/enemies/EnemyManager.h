// Brings enemies into the world at night and keeps the list of enemies in play. This is the part
// the survival clock relies on: the spawn interval, the night switch and the enemy list. The
// spawning itself (pool, spawn points, the spawn sequence) comes with the enemies.
#pragma once

#include <vector>

#include "game/core/Engine.h"
#include "game/core/RegisteredInstance.h"

namespace game {

class EnemyManager final : public Component, public RegisteredInstance<EnemyManager, "EnemyManager", "enemy manager"> {
    ENGINE_COMPONENT(EnemyManager)
public:
    // Enemies spawned and not yet finished dying, in spawn order (each is the enemy's component).
    static inline std::vector<Ref<Component>> enemyList;

    // Adds `delta` seconds to the spawn interval; it never goes below MIN_CREATER_TIME.
    static void SetCreaterTime(float delta);
    // Night on: spawning runs; off: it stops. Enemies already in play keep hunting.
    static void SetNight(bool night);

    static constexpr float START_CREATER_TIME = 4.0f;  // seconds between spawns before the first night
    static constexpr float MIN_CREATER_TIME = 0.2f;    // seconds

    float createrTime() const { return _createrTime; }
    bool night() const { return _night; }
    int nightCalls() const { return _nightCalls; }  // SetNight calls in this scene, either way

protected:
    void Awake() override;

private:
    float _createrTime = START_CREATER_TIME;  // spawn interval, seconds, >= MIN_CREATER_TIME
    bool _night = false;                      // the last SetNight asked for
    int _nightCalls = 0;
};

}  // namespace game
