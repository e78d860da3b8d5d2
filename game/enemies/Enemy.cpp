/*
 * Runs an enemy as a state machine: Update wakes an idle enemy and steers a moving one, while
 * timed sequences end strikes, land blows, restore speed and finish a death. A strike sets Attack,
 * in which neither Induction nor Move acts, until DelayState returns it to Move. Damage enters
 * through Injured or InjuredSlowDown, and both use TakeDamage, which calls Dying once health is
 * used up. Init must come before SetNight(true), because it resets the state to Idle. The chase
 * target and its cached capsule are static, shared by all enemies.
 */
#include "game/enemies/Enemy.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/core/AudioManager.h"
#include "game/enemies/EnemyManager.h"
#include "game/items/BuildItem.h"
#include "game/items/ItemManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"

namespace game {

NavMeshAgent* Enemy::agent() const { return _nav.Get(); }

void Enemy::Awake() {
    _vertexAnimator = GetComponent<VertexAnimator>();
    _nav = GetComponent<NavMeshAgent>();
    _boxColloder = GetComponent<BoxCollider>();
    ENGINE_ASSERT(_vertexAnimator && _nav && _boxColloder && "an enemy needs its animator, agent and collider");
}

void Enemy::Start() {
    if (!_player) _player = PlayerMovement::player;
}

void Enemy::Update() {
    Induction();
    Move();
}

void Enemy::Init() {
    SetEnabled(true);
    _boxColloder->SetEnabled(true);
    _nav->SetEnabled(true);
    _curState = State::Idle;
    _curHP = maxHP;
    _nav->speed = _moveSpeed;
}

void Enemy::SetNight(bool night) {
    if (!night) return;
    _curState = State::Move;
    // This raises the maximum, not the current health, which takes it up at the next Init: from
    // the default 100, the first life starts at 100 and, after one such call, the next at 105.
    maxHP += 5;
    PlayClip(CLIP_MOVE);
}

void Enemy::Creater() { _vertexAnimator->SetDefaultClip(CLIP_MOVE); }

void Enemy::PlayClip(int clip) { _vertexAnimator->Play(clip); }

Vector3 Enemy::PlayerFeet(GameObject& player) {
    if (_bodyOf.Get() != &player) {
        _bodyOf = &player;
        _playerCapsule = player.GetComponent<CharacterController>();
    }
    Vector3 origin = player.transform()->Position();
    CharacterController* capsule = _playerCapsule.Get();
    // With the origin at height 1, centre 0 and capsule height 2, the feet are at 1 + 0 - 1 = 0.
    return capsule ? origin + capsule->center - Vector3(0, capsule->height / 2, 0) : origin;
}

void Enemy::Induction() {
    GameObject* player = _player.Get();
    if (_curState != State::Idle || !player) return;
    // Both sides are squared, so no root is needed; at exactly 20 units (400) the enemy stays
    // idle.
    if (Vector3::SqrDistance(transform()->Position(), PlayerFeet(*player)) < induction) {
        _curState = State::Move;
        PlayClip(CLIP_MOVE);
    }
}

// Turns about the vertical only: the figure stays upright when what it faces stands higher.
void Enemy::FaceTowards(Vector3 target) {
    Vector3 to = target - transform()->Position();
    to.y = 0;
    // A target straight above or below leaves no horizontal direction to look along, so the
    // rotation is kept.
    if (to.SqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(to));
}

void Enemy::Move() {
    GameObject* player = _player.Get();
    if (_curState != State::Move || !player) return;
    Vector3 own = transform()->Position(), target = player->transform()->Position();
    if (Vector3::SqrDistance(own, PlayerFeet(*player)) < STRIKE_PLAYER_SQR) {
        FaceTowards(target);
        _curState = State::Attack;
        PlayClip(CLIP_ATTACK);
        // Keeps the agent from walking on during the strike; DelayState switches it back on.
        _nav->SetEnabled(false);
        _stateSequence = StartSequence(DelayState(ATTACK_HOLD, State::Move));
        StartSequence(Attack(BLOW_DELAY));
        AudioManager::PlayOne(attackClip);
        return;
    }
    _nav->SetDestination(target);
    // Buildings are attacked only when the path ends short of the player.
    if (_nav->pathStatus() != NavMeshPathStatus::PathPartial) return;
    // Walled in: break the first standing piece within reach.
    ItemManager* items = ItemManager::instance.Get();
    if (!items) return;
    for (const Ref<BuildItem>& ref : items->buildItemList) {
        BuildItem* piece = ref.Get();
        // List order decides, not nearness: with squared distances 2.5 and then 1, the first piece
        // is struck.
        if (!piece || Vector3::SqrDistance(own, piece->transform()->Position()) >= STRIKE_PIECE_SQR) continue;
        FaceTowards(piece->transform()->Position());
        _curState = State::Attack;
        PlayClip(CLIP_ATTACK);
        _stateSequence = StartSequence(DelayState(ATTACK_HOLD, State::Move));
        // The upper bound is exclusive, so the piece loses 20 to 30, at once and not after
        // BLOW_DELAY.
        piece->Injured(-Random::Range(20, 31));
        AudioManager::PlayOne3D(attackClip, own);
        return;
    }
}

Sequence Enemy::DelayState(float time, State state) {
    StopSequence(_stateSequence);
    co_await Wait(time);
    switch (state) {
        case State::Idle: PlayClip(CLIP_IDLE); break;
        case State::Move:
            PlayClip(CLIP_MOVE);
            _nav->SetEnabled(true);
            break;
        case State::Attack: PlayClip(CLIP_ATTACK); break;
        case State::Die: PlayClip(CLIP_DIE); break;
    }
    _curState = state;
}

Sequence Enemy::Attack(float time) {
    co_await Wait(time);
    // Dying does not stop this sequence, so a blow still pending at death is dropped here.
    if (_curHP > 0) {
        PlayerState::SetHp(-Random::Range(10, 21));
        PlayerState::Injured();
    }
}

bool Enemy::TakeDamage(int damage) {
    if (_curState == State::Die) return false;
    _curHP -= damage;
    if (_curHP <= 0) Dying();
    // True covers the killing hit too, which is why callers check _curHP again before waking or
    // slowing the enemy.
    return true;
}

void Enemy::Dying() {
    SetEnabled(false);
    _curState = State::Die;
    PlayClip(CLIP_DIE);
    _nav->SetEnabled(false);
    _boxColloder->SetEnabled(false);
    StartSequence(Die());
    // A pending DelayState would otherwise put the dead enemy back into Move and switch its agent
    // on.
    StopSequence(_stateSequence);
    ++PlayerState::killEnemy;
}

void Enemy::Injured(int damage) {
    if (!TakeDamage(damage) || _curHP <= 0) return;
    if (_curState == State::Idle) {
        _curState = State::Move;
        PlayClip(CLIP_MOVE);
    }
}

void Enemy::InjuredSlowDown(int damage, float factor, float duration) {
    if (!TakeDamage(damage) || _curHP <= 0) return;
    if (_curState == State::Idle) {
        _curState = State::Move;
        PlayClip(CLIP_MOVE);
    }
    // Shocks multiply: at factor 0.5 the speed goes from 9 to 4.5, then 2.25. Each shock cancels
    // the pending restore, so the full 9 returns only after the last one's duration.
    _nav->speed *= factor;
    StopSequence(_slowDownSequence);
    _slowDownSequence = StartSequence(SlowDown(duration));
}

Sequence Enemy::SlowDown(float duration) {
    co_await Wait(duration);
    _nav->speed = _moveSpeed;
}

Sequence Enemy::Die() {
    co_await Wait(DIE_SECONDS);
    gameObject()->SetActive(false);
    EnemyManager::enemyPool.Push(gameObject());
    auto& list = EnemyManager::enemyList;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->Get() == this) {
            // Erasing invalidates the iterator, so the loop must end here.
            list.erase(it);
            break;
        }
}

}  // namespace game
