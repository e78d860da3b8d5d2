#include "app/nightshore/NightWatch.h"

#include <algorithm>
#include <cmath>

#include "app/nightshore/HudSpots.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyManager.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/AK74Gun.h"
#include "game/items/Glock19Gun.h"
#include "game/items/GunItem.h"
#include "game/items/PyhtonGun.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"

namespace nightshore {

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float CHEST = 1.2f;            // units above an enemy's feet: where the aim goes
constexpr float MAX_TURN_PER_FRAME = 6;  // degrees: a quick thumb
constexpr float DEGREES = 57.29578f;
constexpr float JOYSTICK_REACH = 80;  // pixels from the anchor the joystick finger moves
constexpr float STEP_CHECK = 4;       // units ahead of a step that must be land

game::GunItem* GunInHand() {
    game::Item* item = game::UIQuick::_instance ? game::UIQuick::CurrentItem() : nullptr;
    return item && item->itemType == game::ItemType::Gun ? static_cast<game::GunItem*>(item) : nullptr;
}

bool Reloading() {
    game::UIOperation* op = game::UIOperation::_instance.Get();
    return op && op->replacing();
}

// Rounds left to load into the gun in hand (the reserve the ammunition text shows).
int Reserve() {
    game::UIOperation* op = game::UIOperation::_instance.Get();
    return op ? op->maxBullet() : 0;
}

int RoundsFor(const game::GunItem& gun) { return gun.curBullet + game::UIOperation::CountReserve(gun.bulletType); }

// Seconds between pulls: the gun's own once it has been in hand, else its kind's.
float FireInterval(const game::GunItem& gun) {
    if (gun._fireInterval > 0) return gun._fireInterval;
    if (dynamic_cast<const game::PyhtonGun*>(&gun)) return game::PyhtonGun::FIRE_INTERVAL;
    if (dynamic_cast<const game::Glock19Gun*>(&gun)) return game::Glock19Gun::FIRE_INTERVAL;
    return game::AK74Gun::FIRE_INTERVAL;  // the rifles and machine pistols are all near this
}

// What a gun is worth in this fight: nothing without rounds, else the damage it deals over a
// magazine and its reload (hundredths per second), so a revolver that reloads every six shots does
// not beat a rifle.
int Worth(const game::Item* item) {
    if (!item || item->itemType != game::ItemType::Gun) return 0;
    auto& gun = static_cast<const game::GunItem&>(*item);
    if (RoundsFor(gun) <= 0) return 0;
    const float magazine = float(std::max(gun.maxBullet, 1));
    const float cycle = magazine * FireInterval(gun) + gun.replaceBulletTime;
    return std::max(1, int(100 * float(gun.damage) * magazine / std::max(cycle, 0.01f)));
}
}  // namespace

// The quick-bar slot of the best gun carried, moving it there from the bag if it is better than
// any on the bar; -1 when no gun has rounds.
int NightWatch::BestGunSlot() {
    int best = -1, bestWorth = 0;
    auto& quick = game::UIQuick::GetQuickItems();
    for (int i = 0; i < int(quick.size()); ++i)
        if (int w = Worth(quick[size_t(i)].Get()); w > bestWorth) best = i, bestWorth = w;
    auto& bag = game::UIBackpack::GetBackpackItems();
    int bagBest = -1;
    for (int i = 0; i < int(bag.size()); ++i)
        if (int w = Worth(bag[size_t(i)].Get()); w > bestWorth) bagBest = i, bestWorth = w;
    if (bagBest < 0) return best;
    hud::SwapOntoQuick(bagBest, hud::GUN_SLOT);
    return hud::GUN_SLOT;
}

bool NightWatch::Dry() const {
    game::GunItem* gun = GunInHand();
    return !gun || RoundsFor(*gun) == 0;
}

void NightWatch::FindTarget() {
    _target = nullptr;
    engine::GameObject* player = game::PlayerMovement::player.Get();
    engine::Camera* camera = engine::Camera::main();
    if (!player || !player->ActiveInHierarchy() || !camera) return;
    Vector3 eye = camera->transform()->Position();
    float best = reach * reach;
    for (const auto& ref : game::EnemyManager::enemyList) {
        const game::Enemy* e = ref.Get();
        if (!e || e->curState() == game::Enemy::State::Die || !e->gameObject()->ActiveInHierarchy()) continue;
        float d = Vector3::SqrDistance(e->transform()->Position(), eye);
        if (d < best) best = d, _target = e;
    }
    _targetDistance = std::sqrt(best);
}

bool NightWatch::WantsRoom() const {
    if (!_target) return false;
    if (_targetDistance < tooClose || _noRounds) return true;  // no rounds left at all: keep away
    game::GunItem* gun = GunInHand();
    bool empty = !gun || gun->curBullet == 0 || Reloading();
    return empty && _targetDistance < reloadRoom;
}

Bid NightWatch::Want(double) {
    FindTarget();
    _reloadOnly = false;
    if (_target) return {priority::Fight, control::View | control::Hand | (WantsRoom() ? control::Walk : 0)};
    // Nothing near: top up a half-empty magazine while there is time.
    game::GunItem* gun = GunInHand();
    if (gun && !Reloading() && gun->curBullet * 2 < gun->maxBullet && Reserve() > 0) {
        _reloadOnly = true;
        return {priority::Reload, control::Hand};
    }
    return {};
}

void NightWatch::Drive(double) {
    if (!_target) {
        _aim.Up();
        _walk.Up();
        if (_handUse != HandUse::None) return Lift();  // the previous press ends first
        if (_reloadOnly) Press(hud::ItemButton1(), HandUse::Tap);
        return;
    }
    Aim();
    UseHand(_onTarget);
    if (WantsRoom()) BackOff();
    else _walk.Up();
}

void NightWatch::Yield() {
    _aim.Up();
    _walk.Up();
    Lift();
}

void NightWatch::Press(std::optional<Vector2> at, HandUse use) {
    if (!at || !_hand.Down(*at)) return;
    _handUse = use;
    _firing = use == HandUse::Fire;
}

void NightWatch::Lift() {
    _hand.Up();
    _handUse = HandUse::None;
    _firing = false;
}

void NightWatch::Aim() {
    engine::Camera* camera = engine::Camera::main();
    _onTarget = false;
    if (!camera) return;
    // Yaw and pitch from the view to the enemy's chest a frame on (it moves while the shot is
    // taken), in degrees.
    Vector3 eye = camera->transform()->Position();
    Vector3 chest = _target->transform()->Position() + Vector3(0, CHEST, 0);
    if (engine::NavMeshAgent* agent = _target->agent()) chest += agent->velocity() * engine::Time::deltaTime();
    Vector3 to = chest - eye;
    Vector3 forward = camera->transform()->Forward();
    float yawNow = std::atan2(forward.x, forward.z) * DEGREES, yawTo = std::atan2(to.x, to.z) * DEGREES;
    float yaw = std::remainder(yawTo - yawNow, 360.0f);
    float pitchNow = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * DEGREES;
    float pitch = std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * DEGREES - pitchNow;

    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!_aim.down()) {
        _aim.Down(hud::ClearSpot({w * 0.75f, h * 0.5f}));  // the drag starts next frame; a new press takes the view
    } else {
        // Ten pixels of drag turn the view rotaSpeed degrees; a finger near the edge starts again.
        float pxPerDegree = 10 / std::max(game::PlayerCamera::rotaSpeed, 0.05f);
        Vector2 drag{std::clamp(yaw, -MAX_TURN_PER_FRAME, MAX_TURN_PER_FRAME) * pxPerDegree,
                     std::clamp(pitch, -MAX_TURN_PER_FRAME, MAX_TURN_PER_FRAME) * pxPerDegree};
        Vector2 next = _aim.at() + drag;
        if (next.x < w * 0.55f || next.x > w * 0.98f || next.y < h * 0.05f || next.y > h * 0.95f) _aim.Up();
        else _aim.Move(next);
    }
    // On the body: the cone the chest fills at this distance, at least half a degree.
    float cone = std::max(std::atan2(bodyHalfWidth, std::max(_targetDistance, 0.1f)) * DEGREES, 0.5f);
    _onTarget = std::fabs(yaw) < cone && std::fabs(pitch) < cone * 2;
}

void NightWatch::UseHand(bool onTarget) {
    if (_handUse == HandUse::Tap) return Lift();  // a tap is down one frame, up the next
    game::GunItem* gun = GunInHand();
    if (Dry()) {
        // No gun in hand, or one with no rounds left: take the best one that has some.
        if (_handUse == HandUse::Fire) return Lift();
        int slot = BestGunSlot();
        _noRounds = slot < 0;
        if (slot >= 0) Press(hud::QuickSlot(slot), HandUse::Tap);
        return;
    }
    _noRounds = false;
    bool reloading = Reloading();
    if (gun->curBullet == 0 && !reloading) {
        if (_handUse == HandUse::Fire) return Lift();
        if (Reserve() > 0) Press(hud::ItemButton1(), HandUse::Tap);
        return;
    }
    bool fire = onTarget && !reloading;
    if (fire && _handUse == HandUse::None) Press(hud::FireButton(), HandUse::Fire);
    else if (!fire && _handUse == HandUse::Fire) Lift();
}

void NightWatch::BackOff() {
    engine::GameObject* player = game::PlayerMovement::player.Get();
    if (!player) return;
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!_walk.down()) {
        // The joystick anchors where the finger lands; the pull comes from the next frame on.
        _walkAnchor = hud::ClearSpot({w * 0.2f, h * 0.45f});
        _walk.Down(_walkAnchor);
        return;
    }
    // Straight back from the enemy the view faces; slanting or sideways when that is sea.
    static constexpr Vector2 ways[] = {{0, -1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-1, 0}, {1, 0}};
    engine::Transform* tr = player->transform();
    Vector3 pos = tr->Position(), forward = tr->Forward(), right = tr->Right();
    Vector2 way = ways[0];
    for (Vector2 candidate : ways) {
        Vector3 step = pos + (right * candidate.x + forward * candidate.y) * STEP_CHECK;
        if (!walkable || walkable(step.x, step.z)) {
            way = candidate;
            break;
        }
        way = {0, 0};
    }
    _walk.Move(_walkAnchor + way * JOYSTICK_REACH);
}

}  // namespace nightshore
