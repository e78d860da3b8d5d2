/*
 * Hurts whatever stays in the trigger, with `_objs` as this trap's list of objects it may not hit
 * again yet. OnTriggerStay skips listed objects, lists a new one through Strike and then applies
 * the hit; RemoveObj takes it off the list after `attackTime`. Hit effects come from a pool that
 * traps share, and Recycle returns them from CoroutineManager rather than from the trap.
 */
#include "game/enemies/Trap.h"

#include "game/core/AudioManager.h"
#include "game/core/CoroutineManager.h"
#include "game/core/SceneTags.h"
#include "game/enemies/Enemy.h"
#include "game/player/PlayerState.h"

namespace game {

// A pool left from an earlier load of the game scene copied an effect of that scene, now gone:
// the first trap of the new scene starts a fresh one with its own effect.
void Trap::EnsurePool(Pool<GameObject>& pool, Ref<GameObject>& poolEffect, GameObject* effect) const {
    if (poolEffect && poolEffect->scene() == scene()) return;
    pool = Pool<GameObject>(effect, 0);
    poolEffect = effect;
}

void Trap::Awake() {
    _objs.clear();
    EnsureKindPool();
}

void Trap::EnsureKindPool() { EnsurePool(_effPool, _effPoolTemplate, eff.Get()); }

bool Trap::Struck(const GameObject& object) const {
    for (const Ref<GameObject>& o : _objs)
        if (o.Get() == &object) return true;
    return false;
}

void Trap::Strike(GameObject& object) {
    StartSequence(RemoveObj(Ref<GameObject>(object)));
    _objs.push_back(Ref<GameObject>(object));
}

Sequence Trap::RemoveObj(Ref<GameObject> object) {
    co_await Wait(attackTime);
    for (auto it = _objs.begin(); it != _objs.end(); ++it)
        if (*it == object) {
            // Erasing invalidates `it`, so the loop must stop here. Nothing is missed: Strike runs
            // only after Struck found no entry, so an object is listed once at most.
            _objs.erase(it);
            break;
        }
}

Sequence Trap::Recycle(Pool<GameObject>* pool, Ref<GameObject> effect, float time) {
    co_await Wait(time);
    if (GameObject* e = effect.Get()) {
        e->SetActive(false);
        pool->Push(e);
    }
}

void Trap::HitEnemy(Enemy& enemy, GameObject* effect) {
    if (effect) {
        // Moved before it is activated, so a reused effect does not show at the place of its last
        // hit.
        effect->transform()->SetPosition(enemy.transform()->Position());
        effect->SetActive(true);
    }
    enemy.Injured(damage);
}

void Trap::OnTriggerStay(Collider& other) {
    GameObject& object = *other.gameObject();
    if (object.CompareTag(ENEMY_TAG) && !Struck(object)) {
        Strike(object);
        Pool<GameObject>& pool = EffectPool();
        GameObject* effect = pool.Pop();  // none without an effect template: the hit still counts
        if (Enemy* enemy = object.GetComponent<Enemy>()) HitEnemy(*enemy, effect);
        // Recycle keeps this pointer through its wait, so an override of EffectPool must return a
        // pool that outlives the trap, as the static one does.
        if (effect) CoroutineManager::Coroutine(Recycle(&pool, Ref<GameObject>(effect), EffectSeconds()));
        AudioManager::PlayOne3D(clip, transform()->Position());
    }
    if (object.CompareTag(PLAYER_TAG) && !Struck(object)) {
        Strike(object);
        PlayerState::SetHp(-damage);
        PlayerState::Injured();
        AudioManager::PlayOne3D(clip, transform()->Position());
    }
}

}  // namespace game
