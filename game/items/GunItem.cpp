/*
 * Turns trigger calls into shots for every gun. Pull gates on the interval that Update counts
 * down, spends a bullet and hands over to RayHit, which applies the recoil, casts the ray and
 * places a pooled effect. Recoil and Recycle run as coroutines on CoroutineManager, not on the
 * gun. The pools, the last hit, the walking speed and the camera's field of view are shared state,
 * so SelectItem sets speed and view afresh for the gun taken in hand.
 */
#include "game/items/GunItem.h"

#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/render/Decal.h"
#include "engine/time/FrameTimer.h"
#include "game/core/AudioManager.h"
#include "game/core/CoroutineManager.h"
#include "game/core/SceneTags.h"
#include "game/enemies/Enemy.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIHitMarker.h"
#include "game/ui/UIItemInfo.h"

namespace game {

namespace {
// The statistics texts: "{}" stands for the value.
constexpr const char* DAMAGE_FORMAT = "Damage: {}\n";
constexpr const char* MAGAZINE_FORMAT = "Magazine: {}\n";
constexpr const char* RANGE_FORMAT = "Range: {} m\n";
constexpr const char* WEIGHT_LABEL = "Walk speed: ";
constexpr const char* WEIGHT_NUMBER_FORMAT = "%.0f";  // percent of the base speed
// Appended as plain text and not passed to snprintf, so the single percent sign needs no doubling.
constexpr const char* WEIGHT_CLOSING = "%\n";
constexpr const char* RECOIL_FORMAT = "Recoil: {}°\n";

// Replaces only the first "{}"; a format without one comes back unchanged.
std::string Fill(const char* format, const std::string& value) {
    std::string s = format;
    if (size_t at = s.find("{}"); at != std::string::npos) s.replace(at, 2, value);
    return s;
}

// %g drops trailing zeros: 100 gives "100" and 0.5 gives "0.5".
std::string Number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(v));
    return buffer;
}

const char* CalibreText(BulletType type) {
    switch (type) {
        case BulletType::Bullet44: return "Ammunition: .44";
        case BulletType::Bullet556: return "Ammunition: 5.56 mm";
        case BulletType::Bullet762: return "Ammunition: 7.62 mm";
        case BulletType::Bullet9: return "Ammunition: 9 mm";
    }
    return "";
}

// Null until a gun's Awake has made the pools, so callers check the result.
Pool<GameObject>* PoolFor(bool blood) { return (blood ? GunItem::bloodEffPool : GunItem::bulletHolesEffPool).get(); }
}  // namespace

void GunItem::SetInterval(float seconds) {
    _canFire = true;
    _curInterval = _fireInterval = seconds;
}

void GunItem::Awake() {
    _animator = GetComponent<Animator>();
    // The lambda reads the static pointers when it is called, so it also clears pools made again
    // later.
    ItemManager::clearGunEffectPools = [] {
        if (bloodEffPool) bloodEffPool->Clear();
        if (bulletHolesEffPool) bulletHolesEffPool->Clear();
    };
    // The pools are made from the effect templates of the first gun that runs. A pool whose
    // template went with an earlier scene could make nothing more, so it is made again here.
    if (!bloodEffPool || !bloodEffPool->Template())
        bloodEffPool = std::make_unique<Pool<GameObject>>(bloodEff.Get(), 0);
    if (!bulletHolesEffPool || !bulletHolesEffPool->Template())
        bulletHolesEffPool = std::make_unique<Pool<GameObject>>(bulletHolesEff.Get(), 0);
}

void GunItem::Update() {
    if (_canFire) return;
    _curInterval += Time::deltaTime();
    if (HasElapsed(_curInterval, _fireInterval)) _canFire = true;
}

void GunItem::Pull() {
    if (!_canFire) return;
    // The interval restarts before the magazine is checked, so an empty gun held on the trigger
    // also asks for a reload only once per interval.
    _curInterval = 0;
    _canFire = false;
    if (curBullet <= 0) {
        UIOperation::CanReplaceBullet();
        return;
    }
    --curBullet;
    if (fireEff) fireEff->Play();
    RayHit(bulletDistance);
    FireAnima();
    AudioManager::PlayOne(fireClip);
    ++PlayerState::fireNum;
}

void GunItem::RayHit(float distance) {
    // Text and recoil come before the ray because they belong to every shot; a miss returns below
    // with no effect or hit sound.
    UIOperation::SetCurBullet(curBullet);
    CoroutineManager::Coroutine(Recoil(backseat));
    if (!PlayerCamera::Ray(_hit, distance)) return;
    Collider* collider = _hit.collider;
    bool blood = collider->CompareTag(ENEMY_TAG);
    Pool<GameObject>* pool = PoolFor(blood);
    GameObject* effect = pool ? pool->Pop() : nullptr;
    // The effect is optional: without one, the damage, hit marker and sound still follow.
    if (effect) {
        effect->transform()->SetPosition(_hit.point);
        // A bullet hole lies on the surface it was shot into; its object keeps its rotation.
        if (auto* decal = effect->GetComponentInChildren<Decal>(true)) decal->normal = _hit.normal;
        effect->SetActive(true);
    }
    if (blood) {
        if (auto* enemy = collider->GetComponent<Enemy>()) enemy->Injured(damage);
        AudioManager::PlayOne(hitEnemyClip);
        UIHitMarker::Show();
    } else {
        AudioManager::PlayOne(hitOtherClip);
    }
    if (effect) CoroutineManager::Coroutine(Recycle(blood, effect, EFFECT_SECONDS));
}

Sequence GunItem::Recoil(float value) {
    // The first kick is the full value, the second random within plus or minus it. With
    // fixedBackseat 2 that is 2 from the hip and 1 when aimed.
    PlayerCamera::SetLimitX(value);
    PlayerCamera::SetLimitY(Random::Range(-value, value));
    co_await Wait(0.05f);
}

Sequence GunItem::Recycle(bool blood, Ref<GameObject> effect, float seconds) {
    co_await Wait(seconds);
    // Effect and pool are both fetched after the wait, since either may have gone or been replaced
    // meanwhile. The effect is hidden before it is pushed, so it does not stay visible while
    // pooled.
    GameObject* e = effect.Get();
    Pool<GameObject>* pool = PoolFor(blood);
    if (!e || !pool) co_return;
    e->SetActive(false);
    pool->Push(e);
}

void GunItem::AimAt() {
    aimAt = !aimAt;
    if (_animator) _animator->SetBool(AIM_PARAMETER, aimAt);
    if (aimAt) {
        backseat = fixedBackseat * 0.5f;
        // With gravity 0.8, aiming walks at 0.8 * 0.5 = 40% of fixedSpeed, and leaving the aim
        // returns to 80%.
        PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed * gravity * 0.5f;
        PlayerCamera::SetFov(AIM_FOV);
    } else {
        backseat = fixedBackseat;
        PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed * gravity;
        PlayerCamera::SetFov(HIP_FOV);
    }
}

void GunItem::SelectItem(Transform* holder) {
    gameObject()->SetActive(true);
    transform()->SetParent(holder, true);
    transform()->SetLocalScale(selectScale);
    // A gun put away while aiming comes back at the hip; flag, animator, recoil, speed and view
    // must be reset together or they would disagree.
    aimAt = false;
    if (_animator) _animator->SetBool(AIM_PARAMETER, false);
    backseat = fixedBackseat;
    PlayerMovement::moveSpeed = PlayerMovement::fixedSpeed * gravity;
    PlayerCamera::SetFov(HIP_FOV);
    AudioManager::PlayOne(selectClip);
}

void GunItem::ShowInfo() { UIItemInfo::ShowInfo1(itemName, GetItemDescribe()); }

std::string GunItem::GetItemDescribe() const {
    char weight[32];
    // A gravity of 0.85 is shown as "Walk speed: 85%".
    std::snprintf(weight, sizeof weight, WEIGHT_NUMBER_FORMAT, double(gravity * 100));
    return Fill(DAMAGE_FORMAT, std::to_string(damage)) + Fill(MAGAZINE_FORMAT, std::to_string(maxBullet)) +
           Fill(RANGE_FORMAT, Number(bulletDistance)) + WEIGHT_LABEL + weight + WEIGHT_CLOSING +
           Fill(RECOIL_FORMAT, Number(fixedBackseat)) + CalibreText(bulletType);
}

}  // namespace game
