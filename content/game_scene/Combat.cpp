/*
 * Turns plain model objects into working guns, an axe, consumables and building pieces, and builds
 * the shot effects and the hit marker. Each Add function attaches the game component, fills it
 * from its arguments or the gun table, and takes clips from GameWeaponSounds; all but the building
 * pieces also get an Animator whose controller is built once and shared. Gun clips move the whole
 * object in the hand's space, while axe and consumable clips move a "Model" child, which must
 * exist under that name. LinkHandAndHitMarker then fixes the hand under the camera at
 * HAND_POSITION, the offset the gun poses are computed against.
 */
#include "content/game_scene/Combat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/WeaponSounds.h"
#include "engine/anim/Animator.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Sprite.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/inventory/UIQuick.h"
#include "game/items/AK74Gun.h"
#include "game/items/AxeTool.h"
#include "game/items/BuildItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/Glock19Gun.h"
#include "game/items/M16A4Gun.h"
#include "game/items/M249Gun.h"
#include "game/items/MP7Gun.h"
#include "game/items/PPSh41Gun.h"
#include "game/items/PyhtonGun.h"
#include "game/items/ScarGun.h"
#include "game/ui/UIHitMarker.h"

namespace content {

using namespace engine;

namespace {

// One row per gun, copied into the GunItem by AddGun, except the two kick values, which shape the
// clips in GunController. The report is a pointer to a member, so the table can name a clip
// without holding one; AddGun resolves it against the loaded sounds.
struct GunStats {
    game::BulletType calibre;
    int magazine, damage;
    float range, reload, weight, recoil;
    float kickBack;   // units the gun jumps back on a shot
    float kickPitch;  // degrees the muzzle rises
    AudioClipPtr WeaponSounds::*report;
};

// Two guns to each calibre: crates draw the four kinds of rounds alike, so every stack found fits
// as many of the guns found as any other. The PPSh-41 takes the revolver's heavy pistol round.
const GunStats& StatsOf(GunKind kind) {
    using B = game::BulletType;
    // Rows are picked by the number of the GunKind, so their order must follow the enum. A new
    // kind needs a row here, a name in StatePrefix, a case in AddGun and a larger array in
    // GunController.
    static const GunStats table[] = {
        /* AK74   */ {B::Bullet762, 30, 34, 150, 2.2f, 0.8f, 1.0f, 0.05f, 7, &WeaponSounds::rifle},
        /* Glock  */ {B::Bullet9, 17, 20, 50, 1.5f, 1.0f, 1.2f, 0.04f, 12, &WeaponSounds::pistol},
        /* M16A4  */ {B::Bullet556, 30, 30, 160, 2.2f, 0.8f, 0.8f, 0.045f, 6, &WeaponSounds::rifle},
        /* M249   */ {B::Bullet556, 100, 28, 130, 4.0f, 0.6f, 0.9f, 0.05f, 5, &WeaponSounds::machineGun},
        /* MP7    */ {B::Bullet9, 40, 18, 70, 2.0f, 0.9f, 0.6f, 0.03f, 5, &WeaponSounds::smg},
        /* PPSh41 */ {B::Bullet44, 71, 16, 70, 2.6f, 0.85f, 0.7f, 0.03f, 5, &WeaponSounds::smg},
        /* Pyhton */ {B::Bullet44, 6, 70, 60, 2.5f, 0.95f, 4.0f, 0.07f, 22, &WeaponSounds::revolver},
        /* Scar   */ {B::Bullet762, 20, 40, 170, 2.3f, 0.75f, 1.3f, 0.055f, 8, &WeaponSounds::rifle},
    };
    return table[int(kind)];
}

// The stem of the gun's shot states: AK74 gives "AK74Fire" and "AK74AimFire". Indexed by kind,
// like the table above.
const char* StatePrefix(GunKind kind) {
    static const char* names[] = {"AK74", "Glock19", "M16A4", "M249", "MP7", "PPSh41", "Pyhton", "Scar"};
    return names[int(kind)];
}

// Camera-space poses turned into the holder's space.
Vector3 FromEye(Vector3 eye) { return eye - HAND_POSITION; }

// Moves the object's own drawing (its mesh renderer and its children) under a new "Model" pivot, so
// clips can swing the model about a grip without moving the object the game places.
GameObject* MakeModelPivot(GameObject& object) {
    // A second call returns the pivot already made, so the drawing is not nested twice.
    if (Transform* existing = object.transform()->Find("Model")) return existing->gameObject();
    GameObject* model = GameObject::Create("Model", object.transform());
    // Gathered first and moved afterwards, because reparenting changes the child list that the
    // loop is walking.
    std::vector<Transform*> children;
    for (int i = 0; i < object.transform()->childCount(); ++i)
        if (object.transform()->GetChild(i) != model->transform()) children.push_back(object.transform()->GetChild(i));
    // Passing false keeps each child's local pose, so its offset from the object carries over to
    // the pivot.
    for (Transform* c : children) c->SetParent(model->transform(), false);
    if (auto* own = object.GetComponent<MeshRenderer>()) {
        // The mesh is drawn by the pivot from now on; the old renderer is disabled so that it is
        // not drawn twice, once swinging and once still.
        model->AddComponent<MeshRenderer>(own->mesh, nullptr)->materials = own->materials;
        own->SetEnabled(false);
    }
    return model;
}

// The local bounds of every mesh under `root`, in root's space (for the muzzle's place).
void BoundsOf(GameObject& root, Vector3& lo, Vector3& hi) {
    // Starts inside out, so the first corner replaces both ends.
    lo = Vector3(1e9f, 1e9f, 1e9f);
    hi = Vector3(-1e9f, -1e9f, -1e9f);
    Matrix4x4 toRoot = root.transform()->LocalToWorldMatrix().Inverse();
    for (MeshRenderer* mr : root.GetComponentsInChildren<MeshRenderer>(true)) {
        // Disabled renderers are left out, among them the one MakeModelPivot has replaced.
        if (!mr->mesh || !mr->Enabled()) continue;
        Matrix4x4 m = toRoot * mr->transform()->LocalToWorldMatrix();
        Vector3 a = mr->mesh->boundsMin(), b = mr->mesh->boundsMax();
        // The bits of i choose the low or high end on each axis: i = 5 takes the high x, low y and
        // high z. All eight corners are needed, since under a rotated child any of them can become
        // the outermost.
        for (int i = 0; i < 8; ++i) {
            Vector3 p = m.MultiplyPoint3x4({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
            lo = Vector3::Min(lo, p);
            hi = Vector3::Max(hi, p);
        }
    }
    // Still inside out means that no mesh was found; the result is then an empty box at the origin
    // instead of huge numbers.
    if (lo.x > hi.x) lo = hi = Vector3();
}

// Needs the gun's mesh to be on the object already, since the flash is placed from its bounds.
ParticleSystem* MuzzleFlash(GameObject& gun) {
    Vector3 lo, hi;
    BoundsOf(gun, lo, hi);
    GameObject* muzzle = GameObject::Create("Muzzle", gun.transform());
    // Centred across the gun, 30 percent of its height below the top and just past the front end.
    // For a gun reaching from y = -0.1 to 0.1 that is y = 0.04.
    muzzle->transform()->SetLocalPosition({(lo.x + hi.x) * 0.5f, hi.y - (hi.y - lo.y) * 0.3f, hi.z + 0.02f});
    auto* ps = muzzle->AddComponent<ParticleSystem>();
    // Bringing the gun out must not set off a flash; it waits to be played through fireEff.
    ps->playOnEnable = false;
    // Local space keeps the burst attached to the muzzle while the gun kicks and the player turns.
    ps->space = ParticleSpace::Local;
    ps->blend = ParticleBlend::Additive;
    ps->maxParticles = 12;
    ps->burstCount = 7;
    ps->duration = 0.01f;
    ps->startLifetime = {0.04f, 0.07f};
    ps->startSpeed = {0.3f, 1.2f};
    ps->startSize = {0.05f, 0.11f};
    ps->endSize = 1.8f;
    ps->coneAngle = 22;
    ps->startColor = Color(1.0f, 0.85f, 0.45f, 1);
    ps->endColor = Color(1.0f, 0.4f, 0.1f, 0);
    return ps;
}

// A pose held by a single key. The empty path addresses the animated object itself, so its
// position is given relative to the hand and must pass through FromEye.
std::shared_ptr<PoseClip> HoldClip(const char* name, Vector3 eye, Vector3 euler) {
    auto clip = std::make_shared<PoseClip>(name, 1.0f, true);
    clip->AddKey("", 0, FromEye(eye), euler);
    return clip;
}

// A shot: back and up within 30 ms, then settling over the rest.
std::shared_ptr<PoseClip> KickClip(std::string name, Vector3 eye, Vector3 euler, float back, float pitch,
                                   float length) {
    // The length has to stay above the 0.03 of the middle key, or the keys would be out of order.
    // For the AK74 at the hip that key is 0.05 back, 0.015 up, 7 degrees of muzzle rise and about
    // 1 degree of roll. First and last keys are the rest pose, so the return to the hold does not
    // jump.
    auto clip = std::make_shared<PoseClip>(std::move(name), length);
    Vector3 rest = FromEye(eye);
    clip->AddKey("", 0, rest, euler);
    clip->AddKey("", 0.03f, rest + Vector3(0, back * 0.3f, -back), euler + Vector3(-pitch, 0, pitch * 0.15f));
    clip->AddKey("", length, rest, euler);
    return clip;
}

// Grip positions as seen from the camera: at the hip right of centre and turned slightly, aimed on
// the centre line, higher and closer, with no turn.
constexpr Vector3 HIP_EYE{0.2f, -0.2f, 0.45f};
constexpr Vector3 HIP_EULER{0, -3, 0};
constexpr Vector3 AIM_EYE{0.0f, -0.115f, 0.36f};
constexpr Vector3 AIM_EULER{0, 0, 0};

}  // namespace

// Two held poses, hip and aimed, each with its own shot state that falls back to it.
AnimatorControllerPtr GunController(GunKind kind) {
    static AnimatorControllerPtr controllers[8];
    // A reference into the cache, so the assignment at the end stores the controller for later
    // calls. Guns of one kind share it; a change made to it for one gun would show in all of them.
    AnimatorControllerPtr& c = controllers[int(kind)];
    if (c) return c;
    const GunStats& s = StatsOf(kind);
    std::string prefix = StatePrefix(kind);
    // How long the kick takes to settle: longest for the Pyhton, shortest for the guns that share
    // 0.09.
    float interval = kind == GunKind::Pyhton ? 0.45f : kind == GunKind::Glock19 ? 0.14f : 0.09f;
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", HoldClip("Hip", HIP_EYE, HIP_EULER));
    controller->AddState("Aim", HoldClip("Aim", AIM_EYE, AIM_EULER));
    controller->AddState(prefix + "Fire",
                         KickClip(prefix + "Fire", HIP_EYE, HIP_EULER, s.kickBack, s.kickPitch, interval), "Idle",
                         0.02f);
    // Aimed, the kick is half as strong, as the recoil is.
    controller->AddState(
        prefix + "AimFire",
        KickClip(prefix + "AimFire", AIM_EYE, AIM_EULER, s.kickBack * 0.5f, s.kickPitch * 0.5f, interval), "Aim",
        0.02f);
    // The flag links just the two holds. The shot states have no transition of their own on it, so
    // a change of aim during a shot is taken up from the hold that the shot returns to.
    controller->AddBool(game::GunItem::AIM_PARAMETER);
    controller->AddTransition("Idle", "Aim", game::GunItem::AIM_PARAMETER, true, 0.12f);
    controller->AddTransition("Aim", "Idle", game::GunItem::AIM_PARAMETER, false, 0.12f);
    c = controller;
    return c;
}

// One controller serves every axe. Its clips address "Model", so the object must have been through
// MakeModelPivot.
AnimatorControllerPtr AxeController() {
    static AnimatorControllerPtr c;
    if (c) return c;
    // The axe's object sits where SelectItem puts it; the clips swing its model about the grip.
    constexpr Vector3 REST{0.62f, -0.28f, 0.15f};
    auto idle = std::make_shared<PoseClip>("AxeIdle", 1.0f, true);
    idle->AddKey("Model", 0, REST, {-15, -10, -20});
    auto strike = std::make_shared<PoseClip>("AxeStrike", 0.7f);
    // The strike begins and ends in the idle pose, so blending in and out shows no jump. Between
    // 0.3 and 0.42 the model barely moves, which lets the blow be seen before the axe is drawn
    // back.
    strike->AddKey("Model", 0.0f, REST, {-15, -10, -20});
    strike->AddKey("Model", 0.16f, REST + Vector3(0.05f, 0.18f, -0.08f), {-70, -5, -25});  // wind up
    strike->AddKey("Model", 0.3f, REST + Vector3(-0.12f, -0.1f, 0.22f), {65, 10, -10});    // the blow
    strike->AddKey("Model", 0.42f, REST + Vector3(-0.1f, -0.12f, 0.2f), {60, 10, -10});
    strike->AddKey("Model", 0.7f, REST, {-15, -10, -20});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle).AddState(game::AxeTool::STRIKE_STATE, strike, "Idle", 0.05f);
    c = controller;
    return c;
}

// Keeps two controllers, slot 0 for eating and slot 1 for drinking, each built when first asked
// for.
AnimatorControllerPtr ConsumeController(bool drink) {
    static AnimatorControllerPtr controllers[2];
    AnimatorControllerPtr& c = controllers[drink ? 1 : 0];
    if (c) return c;
    constexpr Vector3 REST{0.0f, -0.05f, 0.0f};
    auto idle = std::make_shared<PoseClip>("ConsumeIdle", 1.0f, true);
    idle->AddKey("Model", 0, REST, {0, 20, 0});
    // Brought up to the mouth for the second of the wait: tipped back for a drink, bobbing for bites.
    auto use = std::make_shared<PoseClip>(drink ? "Drink" : "Eat", 1.0f);
    Vector3 mouth = REST + Vector3(-0.2f, 0.2f, -0.25f);
    use->AddKey("Model", 0, REST, {0, 20, 0});
    use->AddKey("Model", 0.2f, mouth, drink ? Vector3(-60, 10, 0) : Vector3(-20, 10, 0));
    if (drink) {
        use->AddKey("Model", 0.8f, mouth + Vector3(0, 0.02f, 0), {-75, 10, 0});
    } else {
        for (int i = 0; i < 3; ++i) {
            // The bites start at 0.3, 0.47 and 0.64, and each is back at the mouth 0.085 later,
            // the last at 0.725. That leaves time to lower the item by 1.0; more or slower bites
            // would run into the last key.
            float t = 0.3f + 0.17f * float(i);
            use->AddKey("Model", t, mouth + Vector3(0, 0.03f, 0.03f), {-25, 10, 0});
            use->AddKey("Model", t + 0.085f, mouth, {-15, 10, 0});
        }
    }
    use->AddKey("Model", 1.0f, REST, {0, 20, 0});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle).AddState(game::ConsumeItem::USE_STATE, use, "Idle", 0.05f);
    c = controller;
    return c;
}

// Makes the two objects that AddGun hands to the guns as bloodEff and bulletHolesEff. Both are
// left inactive, so neither shows in the scene by itself.
CombatEffects BuildCombatEffects() {
    CombatEffects fx;
    GameObject* blood = GameObject::Create("BloodEffect");
    {
        auto* ps = blood->AddComponent<ParticleSystem>();
        ps->maxParticles = 24;
        ps->burstCount = 18;
        ps->duration = 0.05f;
        ps->startLifetime = {0.25f, 0.55f};
        ps->startSpeed = {0.8f, 3.2f};
        ps->startSize = {0.04f, 0.11f};
        ps->endSize = 1.7f;
        // A cone of 180 degrees throws the drops in every direction, so the spray does not depend
        // on how the effect is turned.
        ps->coneAngle = 180;
        ps->gravity = 9;
        ps->drag = 1.5f;
        ps->startColor = Color(0.62f, 0.03f, 0.03f, 0.95f);
        ps->endColor = Color(0.32f, 0.0f, 0.0f, 0);
    }
    blood->SetActive(false);
    fx.blood = blood;

    GameObject* hole = GameObject::Create("BulletHoleEffect");
    auto* decal = hole->AddComponent<Decal>();
    decal->size = 0.09f;
    // Tied to the gun's own constant, so that the mark and the effect object keep the same
    // lifetime.
    decal->lifetime = game::GunItem::EFFECT_SECONDS;
    // Dust and sparks are separate systems because one system has one blend mode and one set of
    // ranges: the dust hangs for up to 0.8, while the additive sparks are gone within 0.12. As
    // children of the hole they are placed and switched together with it.
    GameObject* dust = GameObject::Create("Dust", hole->transform());
    {
        auto* ps = dust->AddComponent<ParticleSystem>();
        ps->maxParticles = 14;
        ps->burstCount = 10;
        ps->duration = 0.05f;
        ps->startLifetime = {0.35f, 0.8f};
        ps->startSpeed = {0.3f, 1.4f};
        ps->startSize = {0.05f, 0.1f};
        ps->endSize = 3;
        ps->coneAngle = 180;
        ps->gravity = 1.2f;
        ps->drag = 3;
        ps->startColor = Color(0.62f, 0.56f, 0.46f, 0.75f);
        ps->endColor = Color(0.55f, 0.5f, 0.42f, 0);
    }
    GameObject* sparks = GameObject::Create("Sparks", hole->transform());
    {
        auto* ps = sparks->AddComponent<ParticleSystem>();
        ps->blend = ParticleBlend::Additive;
        ps->maxParticles = 6;
        ps->burstCount = 5;
        ps->duration = 0.02f;
        ps->startLifetime = {0.05f, 0.12f};
        ps->startSpeed = {2, 5};
        ps->startSize = {0.015f, 0.03f};
        ps->coneAngle = 180;
        ps->gravity = 6;
        ps->startColor = Color(1, 0.8f, 0.4f, 1);
        ps->endColor = Color(1, 0.4f, 0.1f, 0);
    }
    hole->SetActive(false);
    fx.bulletHole = hole;
    return fx;
}

// Expects an object that already carries its mesh. The concrete class comes from the kind;
// everything after the switch is common to all guns and set through GunItem.
game::GunItem* AddGun(GameObject& object, GunKind kind, const CombatEffects& effects) {
    game::GunItem* gun = nullptr;
    switch (kind) {
        case GunKind::AK74: gun = object.AddComponent<game::AK74Gun>(); break;
        case GunKind::Glock19: gun = object.AddComponent<game::Glock19Gun>(); break;
        case GunKind::M16A4: gun = object.AddComponent<game::M16A4Gun>(); break;
        case GunKind::M249: gun = object.AddComponent<game::M249Gun>(); break;
        case GunKind::MP7: gun = object.AddComponent<game::MP7Gun>(); break;
        case GunKind::PPSh41: gun = object.AddComponent<game::PPSh41Gun>(); break;
        case GunKind::Pyhton: gun = object.AddComponent<game::PyhtonGun>(); break;
        case GunKind::Scar: gun = object.AddComponent<game::ScarGun>(); break;
    }
    const GunStats& s = StatsOf(kind);
    const WeaponSounds& sounds = GameWeaponSounds();
    gun->itemType = game::ItemType::Gun;
    gun->bulletType = s.calibre;
    // The template holds a full magazine.
    gun->maxBullet = gun->curBullet = s.magazine;
    gun->damage = s.damage;
    gun->bulletDistance = s.range;
    gun->replaceBulletTime = s.reload;
    gun->gravity = s.weight;
    // Both recoil fields start from the same table value.
    gun->fixedBackseat = gun->backseat = s.recoil;
    gun->fireClip = sounds.*s.report;
    gun->selectClip = sounds.gunSelect;
    gun->hitEnemyClip = sounds.hitEnemy;
    gun->hitOtherClip = sounds.hitOther;
    gun->bloodEff = effects.blood;
    gun->bulletHolesEff = effects.bulletHole;
    // Unlike the two shared impact effects, the flash is a child of this gun, because its place
    // depends on the model.
    gun->fireEff = MuzzleFlash(object);
    object.AddComponent<Animator>(GunController(kind));
    return gun;
}

game::AxeTool* AddAxe(GameObject& object) {
    // Has to come before the Animator is of use: the axe clips look for the "Model" child made
    // here.
    MakeModelPivot(object);
    auto* axe = object.AddComponent<game::AxeTool>();
    const WeaponSounds& sounds = GameWeaponSounds();
    axe->attackClip = sounds.axeSwing;
    axe->selectClip = sounds.axeSelect;
    object.AddComponent<Animator>(AxeController());
    return axe;
}

// The amounts are stored as given. The drink flag picks both the sound and the controller, so the
// gulps go with the tipping motion and the bites with the bobbing one.
game::ConsumeItem* AddConsumable(GameObject& object, int hp, float food, float water, bool drink, int count) {
    MakeModelPivot(object);
    auto* item = object.AddComponent<game::ConsumeItem>();
    item->hp = hp;
    item->food = food;
    item->water = water;
    item->curCount = item->maxCount = count;
    item->useClip = drink ? GameWeaponSounds().drink : GameWeaponSounds().eat;
    object.AddComponent<Animator>(ConsumeController(drink));
    return item;
}

// Expects mesh and collider to be on the object already: the size in the hand is measured from the
// one and the obstacle copied from the other.
game::BuildItem* AddBuildPiece(GameObject& object, int hp, int count) {
    auto* piece = object.AddComponent<game::BuildItem>();
    piece->curHP = piece->maxHP = hp;
    piece->curCount = piece->maxCount = count;
    piece->fireClip = GameWeaponSounds().place;
    // Held, the piece is a small model in the hand: its largest side about 0.16 units.
    Vector3 lo, hi;
    BoundsOf(object, lo, hi);
    float extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // One factor for all axes keeps the proportions: a piece 3.2 units long gets 0.16 / 3.2 =
    // 0.05. Without a mesh the extent is 0, and the test avoids dividing by it.
    if (extent > 0) piece->selectScale = Vector3::One() * (0.16f / extent);
    // The template must not block anything while it is carried or previewed.
    if (auto* collider = object.GetComponent<Collider>()) collider->SetEnabled(false);
    // The navigation obstacle is the collider's box; off on the template and the preview, switched
    // on for each placed piece. A trap's trigger volume is walked into, not around: no obstacle.
    if (auto* box = object.GetComponent<BoxCollider>();
        box && !box->isTrigger && !object.GetComponent<NavMeshObstacle>()) {
        auto* obstacle = object.AddComponent<NavMeshObstacle>();
        obstacle->center = box->center;
        obstacle->size = box->size;
        obstacle->SetEnabled(false);
    }
    return piece;
}

namespace {
// Four short diagonal ticks around an empty middle, anti-aliased, white on clear.
SpritePtr HitMarkerSprite() {
    constexpr int SIZE = 48;
    std::vector<uint8_t> px(size_t(SIZE * SIZE * 4), 0);
    // The middle lies between the two central pixels, at 23.5, so taking absolute distances
    // mirrors one tick evenly into all four corners.
    const float c = (SIZE - 1) * 0.5f;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            float dx = std::fabs(float(x) - c), dy = std::fabs(float(y) - c);
            float along = (dx + dy) * 0.70710678f;            // distance from the middle along a diagonal
            float across = std::fabs(dx - dy) * 0.70710678f;  // distance from the diagonal
            // Three soft limits multiplied: full strength up to 0.8 from the diagonal and from 9.5
            // to 19.5 along it, each fading out over one pixel. Pixel (13, 13) has dx = dy = 10.5,
            // so along is 14.8 and across 0: fully opaque. At the middle, along is below 8.5 and
            // the result is clear.
            float onTick = std::clamp(1.8f - across, 0.0f, 1.0f) * std::clamp(along - 8.5f, 0.0f, 1.0f) *
                           std::clamp(20.5f - along, 0.0f, 1.0f);
            uint8_t* p = &px[size_t((y * SIZE + x) * 4)];
            // White even where the pixel is clear, so that filtering at the edges does not pull in
            // a dark fringe.
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(onTick * 255));
        }
    return Sprite::Create("hit_marker", SIZE, SIZE, std::move(px));
}
}  // namespace

// Does nothing without a canvas. The component sits on the outer object and is handed the inner
// one, so the marks can be switched off without switching off the object that drives them.
void BuildHitMarker(GameSceneParts& parts) {
    GameObject* canvas = parts.canvas.Get();
    if (!canvas) return;
    GameObject* root = GameObject::Create("HitMarker", canvas->transform());
    root->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    GameObject* marker = GameObject::Create("Marks", root->transform());
    marker->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {48, 48});
    auto* image = marker->AddComponent<Image>(HitMarkerSprite(), Color(1, 0.95f, 0.9f, 0.95f));
    // The marker covers the centre of the screen and must not catch touches meant for what is
    // behind it.
    image->raycastTarget = false;
    auto* panel = root->AddComponent<game::UIHitMarker>();
    panel->marker = marker;
}

// Call it once the player's camera and the UIQuick exist. The marker is built first, so it is
// there even when the camera or the hand is not found and the rest is skipped.
void LinkHandAndHitMarker(GameSceneParts& parts) {
    BuildHitMarker(parts);
    GameObject* eye = parts.playerCamera.Get();
    if (!eye || !parts.scene) return;
    // Passing true includes inactive objects, so a hidden quick bar is found as well.
    auto* quick = parts.scene->FindObjectOfType<game::UIQuick>(true);
    Transform* hand = quick ? quick->selectItemPos.Get() : nullptr;
    if (!hand) return;
    if (hand->parent() != eye->transform()) hand->SetParent(eye->transform(), false);
    hand->SetLocalPosition(HAND_POSITION);
    // The hand must share the camera's axes: FromEye subtracts a position and corrects no
    // rotation, so a turned hand would put every gun pose in the wrong place.
    hand->SetLocalRotation(Quaternion::Identity());
    eye->GetComponent<Camera>()->firstPersonRoot = hand;
}

}  // namespace content
