// A hit-scan firearm held in the player's hand, the shared part of the eight guns. A trigger pull
// after the gun's interval spends one bullet: the muzzle flashes, the ammunition text updates, the
// view kicks up and sideways (on the shared host, so the kick completes even if the gun is put away),
// and the aim ray reaches out to the gun's range. An enemy it meets is injured and splashes blood; any
// other surface takes a bullet hole. Either effect comes from a pool shared by every gun and goes back
// after a second, so sustained fire creates nothing once the pools are warm. An empty magazine turns
// the pull into a reload request. The aim toggle narrows the view, halves the recoil and the walk.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Pool.h"
#include "game/items/BulletType.h"
#include "game/items/Item.h"

namespace game {

class GunItem : public Item {
public:
    // Interval timer and animator, set when the gun first becomes active ------------------------
    Ref<Animator> _animator;
    bool _canFire = false;
    float _curInterval = 0;   // seconds since the last pull
    float _fireInterval = 0;  // seconds between pulls, by the concrete gun

    // Shared by every gun for the whole run ---------------------------------------------------------
    static inline RaycastHit _hit;                                       // the last shot's ray
    static inline std::unique_ptr<Pool<GameObject>> bloodEffPool;        // enemy hits
    static inline std::unique_ptr<Pool<GameObject>> bulletHolesEffPool;  // other hits

    // Configured on the template ---------------------------------------------------------------------
    BulletType bulletType = BulletType::Bullet9;
    int curBullet = 0;  // in the magazine
    int maxBullet = 0;  // magazine capacity
    AudioClipPtr fireClip;
    Ref<ParticleSystem> fireEff;  // the muzzle flash, a child at the muzzle
    float bulletDistance = 100;   // range of the shot, units
    float replaceBulletTime = 2;  // seconds of the reload wait
    bool aimAt = false;
    int damage = 10;                 // per hit on an enemy
    float gravity = 1;               // walking speed factor while held
    float backseat = 0;              // current kick, degrees: fixedBackseat, halved while aiming
    float fixedBackseat = 1;         // degrees
    Ref<GameObject> bloodEff;        // template of the blood splash
    Ref<GameObject> bulletHolesEff;  // template of the bullet hole
    AudioClipPtr selectClip, hitEnemyClip, hitOtherClip;

    // The aim flag parameter of every gun's animator.
    static constexpr const char* AIM_PARAMETER = "Aim";
    static constexpr float AIM_FOV = 40;  // degrees
    static constexpr float HIP_FOV = 60;  // degrees
    static constexpr float EFFECT_SECONDS = 1;

    void SelectItem(Transform* holder) override;
    void ShowInfo() override;
    // Toggles aiming: view, recoil, walking speed and the animator's aim flag.
    virtual void AimAt();

    // Statistics text shown by ShowInfo.
    std::string GetItemDescribe() const;

protected:
    GunItem() = default;
    GunItem(const GunItem&) = default;

    // The concrete gun sets its interval, then calls this.
    void Awake() override;
    void Update() override;

    // The trigger, the same for every gun: FireBtnEvent of each concrete gun calls it.
    void Pull();
    void RayHit(float distance);
    // Starts the fire or aimed-fire state.
    virtual void FireAnima() = 0;
    // The first-run values every concrete gun sets before the shared part runs.
    void SetInterval(float seconds);

    static Sequence Recoil(float value);
    static Sequence Recycle(bool blood, Ref<GameObject> effect, float seconds);
};

// What the eight guns share beyond GunItem: the trigger pulls on every held frame, the interval is the
// gun's FIRE_INTERVAL, and a shot plays its FIRE_STATE or, aimed, its AIM_FIRE_STATE. `Gun` is the
// concrete gun itself, which declares those three constants.
template <class Gun>
class GunKind : public GunItem {
public:
    void FireBtnEvent() override { Pull(); }

protected:
    GunKind() = default;
    GunKind(const GunKind&) = default;
    void Awake() override {
        SetInterval(Gun::FIRE_INTERVAL);
        GunItem::Awake();
    }

private:
    void FireAnima() override {
        if (_animator) _animator->Play(aimAt ? Gun::AIM_FIRE_STATE : Gun::FIRE_STATE);
    }
};

}  // namespace game
