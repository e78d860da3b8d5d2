// A damage trap: a building piece with a trigger volume that hurts every enemy and the player
// standing in it, each at most once per `attackTime` seconds however long it stays, and shows a
// short pooled hit effect on the enemies it hurts. PowerGrid derives from it and also slows them.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "game/core/Engine.h"
#include "game/core/Pool.h"
#include "game/enemies/TrapType.h"

namespace game {

class Enemy;

class Trap : public Component {
    ENGINE_COMPONENT(Trap)
public:
    static inline Pool<GameObject> _effPool;  // hit effects shared by the scene's damage traps

    int damage = 10;       // health taken per hit, from enemies and from the player
    float attackTime = 1;  // seconds before the same object can be hit again by this trap
    AudioClipPtr clip;     // played at each hit
    Ref<GameObject> eff;   // hit-effect template
    TrapType trapType = TrapType::None;

    // Objects this trap hit within the last `attackTime` seconds.
    const std::vector<Ref<GameObject>>& objs() const { return _objs; }

    // Waits `time` seconds, then deactivates `effect` and pushes it back into `pool`. Runs on the
    // shared host, so the effect comes back even if the trap is gone by then.
    static Sequence Recycle(Pool<GameObject>* pool, Ref<GameObject> effect, float time);

    Trap() = default;

protected:
    Trap(const Trap&) = default;

    void Awake() override;
    void OnTriggerStay(Collider& other) override;

    // The kind's pool and what a hit does to an enemy; PowerGrid has its own.
    virtual void EnsureKindPool();
    virtual Pool<GameObject>& EffectPool() { return _effPool; }
    virtual void HitEnemy(Enemy& enemy, GameObject* effect);
    virtual float EffectSeconds() const { return 0.2f; }
    // Creates the kind's pool from this trap's effect when the scene has none yet.
    void EnsurePool(Pool<GameObject>& pool, Ref<GameObject>& poolEffect, GameObject* effect) const;

private:
    bool Struck(const GameObject& object) const;
    void Strike(GameObject& object);  // into `objs` for `attackTime` seconds
    Sequence RemoveObj(Ref<GameObject> object);

    std::vector<Ref<GameObject>> _objs;
    static inline Ref<GameObject> _effPoolTemplate;  // the effect the pool copies, from this scene
};

}  // namespace game
