/*
 * Fires, aims and reloads guns in the combat scene and checks what a shot reaches: the magazine,
 * the sounds, the view, the animator, the wall or enemy ahead and the pooled effects. A pull is a
 * direct call to FireBtnEvent, and the harness then advances game time, which the firing interval
 * and the return of effects depend on. The shot counter, the last hit and the pools are static, so
 * tests compare counts with a baseline and read the hit right after the pull.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Decal.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIHitMarker.h"
#include "game/ui/UIWait.h"
#include "tests/game/items/CombatFixture.h"
#include "tests/support/MathAsserts.h"

using namespace engine;
using combat_test::CombatFixture;
using content::GunKind;

namespace {

// Holds the trigger for `seconds` (one pull a frame, as a held fire button does); returns the shots.
int HoldTrigger(CombatFixture& fx, game::GunItem& gun, float seconds) {
    int before = game::PlayerState::fireNum;
    // Rounded rather than cut off, since the division can land just below a whole number: 1.5 s at
    // 1/60 s must give 90 frames, not 89.
    int frames = int(std::lround(seconds / fx.h.frameSeconds()));
    for (int i = 0; i < frames; ++i) {
        int shotsBefore = game::PlayerState::fireNum;
        gun.FireBtnEvent();
        gun.FireBtnEvent();  // a second call in the same frame (the key and a button) fires nothing more
        // Checked for every frame rather than at the end, so a double shot can't be hidden by a
        // pause elsewhere.
        EXPECT_LE(game::PlayerState::fireNum - shotsBefore, 1);
        fx.h.Step();
    }
    return game::PlayerState::fireNum - before;
}

}  // namespace

TEST(GunItem, HeldTriggerFiresAtEachGunsIntervalAndTheFirstPullAtOnce) {
    struct Case {
        GunKind kind;
        float interval;
    };
    const Case cases[] = {{GunKind::AK74, 0.1f},   {GunKind::Glock19, 0.15f}, {GunKind::M16A4, 0.1f},
                          {GunKind::M249, 0.1f},   {GunKind::MP7, 0.08f},     {GunKind::PPSh41, 0.08f},
                          {GunKind::Pyhton, 0.5f}, {GunKind::Scar, 0.1f}};
    CombatFixture fx;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        game::GunItem* gun = fx.TakeGun(c.kind);
        fx.h.Step();
        // Far more rounds than the test can use, about 25 in 2 s at the shortest interval, so no
        // reload interrupts the count.
        gun->maxBullet = gun->curBullet = 1000;
        int before = game::PlayerState::fireNum;
        gun->FireBtnEvent();
        EXPECT_EQ(game::PlayerState::fireNum, before + 1) << "the first pull fires at once";
        fx.h.Step();
        const float seconds = 2;
        int shots = HoldTrigger(fx, *gun, seconds);
        // An interval of 0.1 s allows at most 20 + 1 shots in 2 s. Since a shot may wait up to one
        // frame beyond its interval, the lower bound divides by about 0.117 and gives 17. For 0.5
        // s the bounds are 5 and 3.
        EXPECT_LE(shots, int(seconds / c.interval) + 1);
        EXPECT_GE(shots, int(seconds / (c.interval + fx.h.frameSeconds())));
        // Puts this gun away before the next case takes another into the same hand.
        gun->HiddenItem();
    }
}

TEST(GunItem, MagazineOfOneFiresOnceThenTheEmptyPullAsksForAReload) {
    CombatFixture fx;  // the starting loadout holds two stacks of 9 mm
    game::GunItem* glock = fx.TakeGun(GunKind::Glock19);
    fx.h.Step();
    const int reserve = game::UIOperation::_instance->maxBullet();
    // The later sums assume a reload that fills the magazine completely, which needs a reserve
    // larger than one magazine.
    ASSERT_GT(reserve, glock->maxBullet);
    glock->curBullet = 1;
    int shots = game::PlayerState::fireNum;
    glock->FireBtnEvent();
    EXPECT_EQ(game::PlayerState::fireNum, shots + 1);
    EXPECT_EQ(glock->curBullet, 0);
    EXPECT_EQ(game::UIOperation::_instance->curBullet(), 0) << "the ammunition text follows every shot";
    EXPECT_EQ(fx.h.audio().CountOf("pistol"), 1);
    // Past the pistol's 0.15 s interval, so the next pull is really handled as an empty one and
    // not dropped for coming too early.
    fx.h.RunSeconds(0.2f);
    glock->FireBtnEvent();
    EXPECT_EQ(game::PlayerState::fireNum, shots + 1);
    EXPECT_EQ(fx.h.audio().CountOf("pistol"), 1) << "an empty pull makes no sound of the gun's own";
    EXPECT_TRUE(game::UIWait::_instance->gameObject()->ActiveSelf()) << "the empty pull starts the reload";
    fx.h.RunSeconds(glock->replaceBulletTime + 0.1f);
    EXPECT_EQ(glock->curBullet, glock->maxBullet);
    // The magazine was at 0, so the reload takes exactly one full magazine out of the reserve.
    EXPECT_EQ(game::UIOperation::_instance->maxBullet(), reserve - glock->maxBullet);

    // A calibre with no reserve: the empty pull only says so.
    game::GunItem* revolver = fx.TakeGun(GunKind::Pyhton);
    fx.h.Step();
    revolver->curBullet = 0;
    revolver->FireBtnEvent();
    EXPECT_EQ(fx.h.audio().CountOf("no ammunition"), 1);
    EXPECT_EQ(fx.h.audio().CountOf("revolver"), 0);
    revolver->FireBtnEvent();  // within the interval the empty pull restarted: nothing at all
    EXPECT_EQ(fx.h.audio().CountOf("no ammunition"), 1);
}

TEST(GunItem, AimingAndUnaimingRestoreRecoilSpeedAndViewAndTakingInHandUnaims) {
    CombatFixture fx;
    game::GunItem* gun = fx.TakeGun(GunKind::M249);
    fx.h.Step();
    Camera* camera = game::PlayerCamera::_instance->playerCamera.Get();
    // Read with the gun already in hand, so the speed includes the gun's `gravity` factor; aiming
    // halves that slowed speed, not the player's base speed.
    const float speed = game::PlayerMovement::moveSpeed, recoil = gun->backseat, fov = camera->fieldOfView;
    EXPECT_EQ(speed, game::PlayerMovement::fixedSpeed * gun->gravity);

    gun->AimAt();
    EXPECT_TRUE(gun->aimAt);
    EXPECT_EQ(gun->backseat, recoil * 0.5f);
    EXPECT_EQ(game::PlayerMovement::moveSpeed, speed * 0.5f);
    EXPECT_EQ(camera->fieldOfView, 40);
    EXPECT_FALSE(fx.parts.reticle->ActiveSelf()) << "the crosshair hides while aiming";
    fx.h.RunSeconds(0.3f);
    EXPECT_EQ(gun->_animator->CurrentState(), "Aim");

    gun->AimAt();
    // Compared exactly: halving must be undone without drift, or repeated aiming would slowly
    // change the gun.
    EXPECT_EQ(gun->backseat, recoil);
    EXPECT_EQ(game::PlayerMovement::moveSpeed, speed);
    EXPECT_EQ(camera->fieldOfView, fov);
    EXPECT_TRUE(fx.parts.reticle->ActiveSelf());

    gun->AimAt();
    // Put away while still aimed. If taking it in hand didn't undo the aim, the next aim would
    // halve recoil and speed again, to a quarter.
    gun->HiddenItem();
    gun->SelectItem(fx.hand.Get());
    EXPECT_FALSE(gun->aimAt);
    EXPECT_EQ(gun->backseat, recoil);
    EXPECT_EQ(game::PlayerMovement::moveSpeed, speed);
    EXPECT_EQ(camera->fieldOfView, fov);
}

TEST(GunItem, ShotKicksTheViewUpAndPlaysTheFireStateOrTheAimedOne) {
    CombatFixture fx;
    game::GunItem* gun = fx.TakeGun(GunKind::Pyhton);
    fx.h.Step();
    auto* look = game::PlayerCamera::_instance.Get();
    float pitch = look->limitX(), yaw = look->limitY();
    gun->FireBtnEvent();
    // The climb is exactly `fixedBackseat`, while the sideways kick may go either way by up to the
    // same amount, so only its size is bounded.
    EXPECT_FLOAT_EQ(look->limitX(), pitch + gun->fixedBackseat);
    EXPECT_LE(std::fabs(look->limitY() - yaw), gun->fixedBackseat);
    fx.h.Step();
    EXPECT_EQ(gun->_animator->CurrentState(), "PyhtonFire");
    // Outlasts the revolver's 0.5 s interval. Without it the aimed pull below could come too early
    // and start no animation.
    fx.h.RunSeconds(0.6f);
    gun->AimAt();
    fx.h.RunSeconds(0.3f);
    gun->FireBtnEvent();
    fx.h.Step();
    EXPECT_EQ(gun->_animator->CurrentState(), "PyhtonAimFire");
}

TEST(GunItem, HitsPlacePooledEffectsAtTheHitPointThatReturnAfterOneSecondOfGameTime) {
    CombatFixture fx;
    game::GunItem* gun = fx.TakeGun(GunKind::Glock19);
    fx.h.Step();

    // A wall: a bullet hole on its face, lying on it, facing the shooter.
    gun->FireBtnEvent();
    // Asserted before looking for the hole, so a shot that went elsewhere is reported as that and
    // not as a missing effect.
    ASSERT_TRUE(game::GunItem::_hit.collider && game::GunItem::_hit.collider->gameObject() == fx.wall.Get())
        << "the shot must meet the wall";
    auto holes = fx.h.scene().FindObjectsOfType<Decal>();
    ASSERT_EQ(holes.size(), 1u);
    Decal* decal = holes[0];
    // The player looks along +Z, so the wall's near face lies at the eye's z plus the distance,
    // and its normal points back with z = -1.
    EXPECT_NEAR(decal->transform()->Position().z, fx.eye.z + CombatFixture::WALL_DISTANCE, 1e-3f);
    EXPECT_NEAR(decal->normal.z, -1, 1e-4f);
    fx.h.RunSeconds(0.5f);
    EXPECT_TRUE(decal->gameObject()->ActiveSelf());
    // Frozen time keeps it out: the return waits in game time.
    Time::SetTimeScale(0);
    // Only 0.5 s of the second has passed in game time; two frozen seconds add nothing, and the
    // 0.55 s afterwards brings it to 1.05. The check in between is an EXPECT, so a failure still
    // reaches the line that restores the time scale.
    fx.h.RunSeconds(2);
    EXPECT_TRUE(decal->gameObject()->ActiveSelf());
    Time::SetTimeScale(1);
    fx.h.RunSeconds(0.55f);
    EXPECT_FALSE(decal->gameObject()->ActiveSelf());
    EXPECT_EQ(game::GunItem::bulletHolesEffPool->Count(), 1);
    // The next hole is the same object again.
    gun->FireBtnEvent();
    // The old pointer turning active again, with still one decal in the scene, shows reuse rather
    // than a second copy.
    EXPECT_TRUE(decal->gameObject()->ActiveSelf());
    EXPECT_EQ(fx.h.scene().FindObjectsOfType<Decal>().size(), 1u);

    // An enemy in the line of fire: blood at the hit point, one injury of the gun's damage, a marker.
    fx.h.RunSeconds(1.1f);
    game::Enemy& enemy = fx.EnemyInPlay();
    fx.h.Step();
    int health = enemy.curHP();
    int markers = game::UIHitMarker::_instance->shows();
    gun->FireBtnEvent();
    ASSERT_TRUE(game::GunItem::_hit.collider && game::GunItem::_hit.collider->CompareTag(game::ENEMY_TAG));
    // Copied now, because the hit is static and a later shot would overwrite it.
    Vector3 hitPoint = game::GunItem::_hit.point;
    EXPECT_EQ(enemy.curHP(), health - gun->damage) << "one injury of the gun's damage";
    EXPECT_EQ(game::UIHitMarker::_instance->shows(), markers + 1);
    EXPECT_TRUE(game::UIHitMarker::_instance->marker->ActiveSelf());
    GameObject* blood = nullptr;
    // Searched by name, as other effects may have particle systems too. The pointer is kept so
    // that the same object can be checked after it has been switched off.
    for (auto* ps : fx.h.scene().FindObjectsOfType<ParticleSystem>())
        if (ps->gameObject()->name == "BloodEffect") blood = ps->gameObject();
    ASSERT_NE(blood, nullptr);
    test::ExpectNear(blood->transform()->Position(), hitPoint, 1e-5f);
    fx.h.RunSeconds(1.05f);
    EXPECT_FALSE(blood->ActiveSelf());
    EXPECT_EQ(game::GunItem::bloodEffPool->Count(), 1);
    EXPECT_FALSE(game::UIHitMarker::_instance->marker->ActiveSelf());
}

TEST(GunItem, SustainedFireCreatesNoObjectsOnceThePoolsAreWarm) {
    CombatFixture fx;
    game::GunItem* gun = fx.TakeGun(GunKind::MP7);
    fx.h.Step();
    gun->maxBullet = gun->curBullet = 100000;
    HoldTrigger(fx, *gun, 1.5f);  // more than the second an effect is out: the pool is warm
    size_t live = ObjectRegistry::LiveCount();
    int shots = HoldTrigger(fx, *gun, 3);
    // Guards against a test that passes because nothing fired. Even if each shot waited a full
    // frame beyond 0.08 s, 3 s would still give 31.
    EXPECT_GT(shots, 30);
    EXPECT_EQ(ObjectRegistry::LiveCount(), live);
}

TEST(GunItem, InfoShowsTheComposedStatisticsNotTheDescription) {
    CombatFixture fx;
    game::GunItem* gun = fx.TakeGun(GunKind::AK74);
    // A marker text that the composed statistics would not contain by chance, so finding it would
    // mean the description had leaked in.
    gun->itemDescribe = "never shown";
    std::string text = gun->GetItemDescribe();
    EXPECT_NE(text.find(std::to_string(gun->damage)), std::string::npos);
    EXPECT_NE(text.find(std::to_string(gun->maxBullet)), std::string::npos);
    EXPECT_NE(text.find("7.62"), std::string::npos);
    EXPECT_EQ(text.find("never shown"), std::string::npos);
}

TEST(GunItem, HitEffectsStillAppearInTheNextGameAfterTheirTemplatesWentWithTheFirst) {
    {
        // The inner scope destroys the first game before the second is built, so the two never
        // exist together.
        CombatFixture first;
        game::GunItem* gun = first.TakeGun(GunKind::Glock19);
        first.h.Step();
        gun->FireBtnEvent();
        // Long enough for the hole to go back, so the pool holds an object at the moment its scene
        // ends. The second game must not hand out that dead entry.
        first.h.RunSeconds(1.1f);
        EXPECT_EQ(game::GunItem::bulletHolesEffPool->Count(), 1);
    }
    // The pools outlive the scene; what they held and the template they copied went with it.
    CombatFixture second;
    game::GunItem* gun = second.TakeGun(GunKind::Glock19);
    second.h.Step();
    gun->FireBtnEvent();
    auto holes = second.h.scene().FindObjectsOfType<Decal>();
    // One active hole after one shot shows that the pool made a new copy from the second game's
    // template.
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_TRUE(holes[0]->gameObject()->ActiveSelf());
}
