#include "app/nightshore/LootPilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/items/BulletItem.h"
#include "game/items/GunItem.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"

namespace nightshore {

using engine::Input;
using engine::Screen;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float REACH = 2.1f;            // units, horizontally, from the crate's centre to stand at
constexpr float JOYSTICK_REACH = 80;     // pixels
constexpr float PIXELS_PER_DEGREE = 10;  // look drag at sensitivity 1
constexpr int DRAG_FRAMES = 24;          // a drag's slide, 0.4 s
constexpr double SETTLE_SECONDS = 0.3;   // the pause after each touch
constexpr double WALK_SECONDS = 150;     // longer than this on the way: the crate is given up
constexpr double STUCK_SECONDS = 6;
constexpr double STEP_SECONDS = 6;  // a dialog or panel that does not come in this long: given up
constexpr float RAD2DEG = 57.29578f;

Vector2 Centre(const Transform* t) {
    auto* rect = t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect().Center() : Vector2{-1, -1};
}
Vector2 Centre(const engine::Component* c) { return Centre(c ? c->transform() : nullptr); }
// The icon (the touch target) of slot `k` under `slots`.
Vector2 SlotIcon(const Transform* slots, int k) {
    return slots && k < slots->childCount() ? Centre(slots->GetChild(k)->GetChild(0)) : Vector2{-1, -1};
}
bool Shown(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }

template <class Slots>
int FirstEmpty(const Slots& slots) {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!slots[i]) return int(i);
    return -1;
}

// A screen point over no interface at all: where a lifted finger means "the open world".
bool OpenWorldPoint(Vector2& at) {
    const float w = float(Screen::width()), h = float(Screen::height());
    for (float y = 0.5f; y <= 0.85f; y += 0.05f)
        for (float x = 0.3f; x <= 0.7f; x += 0.01f)
            if (!engine::EventSystem::TopmostAt({x * w, y * h})) {
                at = {x * w, y * h};
                return true;
            }
    return false;
}

// Ammunition of a calibre that a gun in the quick bar or the backpack fires.
bool RoundsForAGunCarried(const game::Item* item) {
    if (!item || item->itemType != game::ItemType::Bullet) return false;
    const auto calibre = static_cast<const game::BulletItem&>(*item).bulletType;
    auto fires = [calibre](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [calibre](const auto& slot) {
            const game::Item* i = slot.Get();
            return i && i->itemType == game::ItemType::Gun &&
                   static_cast<const game::GunItem&>(*i).bulletType == calibre;
        });
    };
    return fires(game::UIQuick::GetQuickItems()) || fires(game::UIBackpack::GetBackpackItems());
}

// A backpack slot whose load is of no use now: rounds that no gun carried fires. -1: none.
int DeadWeight() {
    const auto& bag = game::UIBackpack::GetBackpackItems();
    for (int k = int(bag.size()) - 1; k >= 0; --k) {
        const game::Item* item = bag[size_t(k)].Get();
        if (item && item->itemType == game::ItemType::Bullet && !RoundsForAGunCarried(item)) return k;
    }
    return -1;
}

// A gun or a tool of a kind the player already has: a second one only takes a backpack slot.
bool AlreadyCarried(const game::Item* item) {
    if (!item || (item->itemType != game::ItemType::Gun && item->itemType != game::ItemType::Tool)) return false;
    const std::string& kind = item->gameObject()->name;
    auto has = [&](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [&](const auto& slot) {
            const game::Item* i = slot.Get();
            return i && i != item && i->gameObject()->name == kind;
        });
    };
    return has(game::UIQuick::GetQuickItems()) || has(game::UIBackpack::GetBackpackItems());
}

engine::GameObject* CatalogueButton() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->Find("CatalogueButton") : nullptr;
}

}  // namespace

bool LootPilot::BeforeFrame(double t, bool free) {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!game::UIOperation::_instance || !game::UIQuick::_instance || !state) {
        if (_phase != Phase::Idle) Abandon(t);
        return false;
    }
    // A fight or the night cuts the errand short. The inventory view is closed again first (it
    // covers the half of the screen the view is turned with), without holding up the player.
    const bool interrupted = !free || state->night();
    if (interrupted && _phase != Phase::Idle && _phase != Phase::CloseUp) {
        if (_phase < Phase::Opening) {
            Abandon(t, false);  // the crate is still there for later
            return false;
        }
        Stop();
        Begin(Phase::CloseUp, t);
    }
    if (interrupted && _phase == Phase::Idle) return false;
    if (_phase == Phase::Idle) {
        if (t < _nextLook) return false;
        _nextLook = t + 1;
        game::UseItem* crate = FindCrate();
        if (!crate) return false;
        _crate = crate;
        Begin(Phase::Walk, t);
        engine::Log::Info("Autopilot heads for the " + crate->itemName);
    }
    if (_phase != Phase::Walk && _phase != Phase::Face && !_crate && _phase < Phase::ToBag) {
        Abandon(t);  // the crate went away meanwhile (the morning re-armed it)
        return false;
    }
    if (Gesturing()) {
        StepGesture();
        if (!Gesturing()) _settleUntil = t + SETTLE_SECONDS;
        return !interrupted;
    }
    if (t < _settleUntil) return !interrupted;  // a look at what the touch did, as a player takes
    switch (_phase) {
        case Phase::Walk: Walk(t); break;
        case Phase::Face: Face(t); break;
        default: Inventory(t); break;
    }
    return !interrupted && _phase != Phase::Idle;
}

Bid LootPilot::Want(double t) {
    _now = t;
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!game::UIOperation::_instance || !game::UIQuick::_instance || !state) return {};
    if (_phase == Phase::Idle && StrayQuestion()) Begin(Phase::CloseUp, t);  // a drop that missed its slot
    if (_phase == Phase::CloseUp) return {priority::Dismiss, control::Hand};
    if (_phase != Phase::Idle) return {priority::Loot, control::Walk | control::View | control::Hand};
    if (state->night() || t < _nextLook) return {};
    if (!FindCrate()) {
        _nextLook = t + 1;
        return {};
    }
    return {priority::Loot, control::Walk | control::View | control::Hand};
}

void LootPilot::Yield() {
    if (_phase == Phase::Idle) return Stop();
    if (_phase < Phase::Opening) return Abandon(_now, false);
    Stop();
    if (_phase != Phase::CloseUp) Begin(Phase::CloseUp, _now);
}

bool LootPilot::StrayQuestion() const {
    game::UIHint* hint = game::UIHint::_instance.Get();
    return hint && Shown(hint->show1.Get()) && !OurQuestion();
}

bool LootPilot::OurQuestion() const {
    return _phase == Phase::Discard || _phase == Phase::Confirm || _phase == Phase::MakeRoom;
}

game::UseItem* LootPilot::FindCrate() {
    // A crate given up is tried again once the morning has re-armed it, wherever it came down.
    if (game::PlayerState* state = game::PlayerState::_instance.Get(); state && state->day() != _givenUpDay) {
        _givenUp.clear();
        _givenUpDay = state->day();
    }
    engine::GameObject* player = game::PlayerMovement::player.Get();
    engine::Scene* scene = engine::Scene::Current();
    game::Drop* drop = scene ? scene->FindObjectOfType<game::Drop>() : nullptr;
    if (!player || !drop) return nullptr;
    Vector3 me = player->transform()->Position();
    game::UseItem* best = nullptr;
    float bestDistance = 1e30f;
    for (const engine::Ref<game::UseItem>& ref : drop->useItems) {
        game::UseItem* crate = ref.Get();
        if (!crate || !crate->gameObject()->ActiveInHierarchy() || crate->isUse) continue;
        if (std::find(_givenUp.begin(), _givenUp.end(), ref) != _givenUp.end()) continue;
        Vector3 p = crate->transform()->Position();
        auto* body = crate->GetComponent<engine::Rigidbody>();
        // Come down and at rest on land: one still in the air, or on the sea bed, is not walked to.
        if (p.y < 1 || p.y > game::Drop::HEIGHT - 50 || (body && body->velocity().SqrMagnitude() > 0.25f)) continue;
        float d = (Vector2{p.x, p.z} - Vector2{me.x, me.z}).SqrMagnitude();
        if (d < bestDistance) bestDistance = d, best = crate;
    }
    return best;
}

void LootPilot::Begin(Phase phase, double t) {
    _phase = phase;
    _phaseStart = t;
    _step = 0;
    if (phase == Phase::Walk) {
        engine::GameObject* player = game::PlayerMovement::player.Get();
        Vector3 p = player ? player->transform()->Position() : Vector3{};
        _lastPosition = {p.x, p.z};
        _lastProgress = t;
    }
}

void LootPilot::Stop() {
    if (Gesturing()) Input::FeedTouchCancel(HAND_FINGER);  // a drag in flight drops nothing
    _gesture.at = -1;
    if (_walkDown) Input::FeedTouchUp(WALK_FINGER, _walkAnchor);
    if (_lookDown) Input::FeedTouchUp(LOOK_FINGER, _lookAt);
    _walkDown = _lookDown = false;
}

void LootPilot::Abandon(double t, bool giveUp) {
    Stop();
    if (giveUp && (_phase == Phase::Walk || _phase == Phase::Face || _phase == Phase::Search)) {
        if (_crate) {
            _givenUp.push_back(_crate);
            ++_tally.cratesGivenUp;
            engine::Log::Info("Autopilot gives up on the " + _crate->itemName);
        }
    }
    _crate.Reset();
    _phase = Phase::Idle;
    _nextLook = t + 5;
}

void LootPilot::Drag(Vector2 from, Vector2 to, int frames) {
    _gesture = {from, to, frames, 0};
    StepGesture();
}

bool LootPilot::ThrowOut(int slot, Transform* bagSlots) {
    Vector2 world;
    if (slot < 0 || !OpenWorldPoint(world)) return false;
    _dragged = game::UIBackpack::GetBackpackItems()[size_t(slot)];
    _bagSlot = slot;
    Drag(SlotIcon(bagSlots, slot), world, DRAG_FRAMES);
    return true;
}

void LootPilot::StepGesture() {
    Gesture& g = _gesture;
    if (g.at == 0) {
        Input::FeedTouchDown(HAND_FINGER, g.from);
    } else if (g.at <= g.frames) {
        float k = float(g.at) / float(g.frames);
        Input::FeedTouchMove(HAND_FINGER, g.from + (g.to - g.from) * k);
    } else if (g.at == g.frames + 1 && g.frames > 0) {
        Input::FeedTouchMove(HAND_FINGER, g.to);  // held a frame over the target, as a thumb is
    } else {
        Input::FeedTouchUp(HAND_FINGER, g.to);
        g.at = -1;
        return;
    }
    ++g.at;
}

bool LootPilot::TurnTowards(Vector2 error) {
    const float w = float(Screen::width()), h = float(Screen::height());
    if (!_lookDown) {
        _lookAt = {w * 0.75f, h * 0.5f};
        Input::FeedTouchDown(LOOK_FINGER, _lookAt);
        _lookDown = true;
        return false;
    }
    bool there = std::fabs(error.x) < 1.5f && std::fabs(error.y) < 1.5f;
    Vector2 step{std::clamp(error.x * PIXELS_PER_DEGREE * 0.5f, -40.0f, 40.0f),
                 std::clamp(error.y * PIXELS_PER_DEGREE * 0.5f, -40.0f, 40.0f)};
    Vector2 next = _lookAt + step;
    if (next.x < w * 0.55f || next.x > w * 0.97f || next.y < h * 0.1f || next.y > h * 0.9f) {
        Input::FeedTouchUp(LOOK_FINGER, _lookAt);  // at the edge: lift and press again mid-way
        _lookDown = false;
        return there;
    }
    _lookAt = next;
    Input::FeedTouchMove(LOOK_FINGER, _lookAt);
    return there;
}

// Degrees to turn right and up to look from `eye` at `target`.
static Vector2 AimError(const Transform& camera, Vector3 target) {
    Vector3 f = camera.Forward(), to = target - camera.Position();
    float flat = std::sqrt(to.x * to.x + to.z * to.z);
    float cross = f.x * to.z - f.z * to.x, dot = f.x * to.x + f.z * to.z;
    float right = -std::atan2(cross, dot) * RAD2DEG;
    float pitch = std::asin(std::clamp(f.y, -1.0f, 1.0f)) * RAD2DEG;
    float wanted = std::atan2(to.y, std::max(flat, 1e-3f)) * RAD2DEG;
    return {right, wanted - pitch};
}

void LootPilot::Walk(double t) {
    engine::GameObject* player = game::PlayerMovement::player.Get();
    engine::Camera* camera = engine::Camera::main();
    game::UseItem* crate = _crate.Get();
    if (!player || !camera || !crate || !crate->gameObject()->ActiveInHierarchy() || crate->isUse) return Abandon(t);
    // A few frames' pause first: a finger pressed in the frame another lifts is not taken up by the
    // joystick or the view.
    if (t - _phaseStart < 0.05) return;
    Transform* tr = player->transform();
    Vector3 me = tr->Position(), there = crate->transform()->Position();
    Vector2 toCrate{there.x - me.x, there.z - me.z};
    if (toCrate.SqrMagnitude() < REACH * REACH) {
        if (_walkDown) Input::FeedTouchUp(WALK_FINGER, _walkAnchor);
        _walkDown = false;
        Begin(Phase::Face, t);
        return;
    }
    if (Vector2::Distance({me.x, me.z}, _lastPosition) > 1.5f) {
        _lastPosition = {me.x, me.z};
        _lastProgress = t;
    } else if (t - _lastProgress > STUCK_SECONDS || t - _phaseStart > WALK_SECONDS) {
        return Abandon(t);  // a rock, a cliff or the sea in the way
    }
    const float w = float(Screen::width()), h = float(Screen::height());
    if (!_walkDown) {
        _walkAnchor = {w * 0.2f, h * 0.45f};
        Input::FeedTouchDown(WALK_FINGER, _walkAnchor);
        _walkDown = true;
        return;
    }
    // The joystick is direction-only: screen up walks forward, screen right walks right.
    Vector2 dir = toCrate.Normalized();
    Vector3 f = tr->Forward(), r = tr->Right();
    Vector2 local{dir.x * r.x + dir.y * r.z, dir.x * f.x + dir.y * f.z};
    if (local.SqrMagnitude() < 1e-6f) local = {0, 1};
    Input::FeedTouchMove(WALK_FINGER, _walkAnchor + local.Normalized() * JOYSTICK_REACH);
    // The view turns towards the crate on the way, a little below the horizon.
    Vector2 error = AimError(*camera->transform(), there);
    TurnTowards({error.x, std::clamp(error.y, -8.0f, 8.0f)});
}

void LootPilot::Face(double t) {
    engine::Camera* camera = engine::Camera::main();
    game::UseItem* crate = _crate.Get();
    engine::GameObject* player = game::PlayerMovement::player.Get();
    if (!camera || !crate || !player) return Abandon(t);
    Vector3 me = player->transform()->Position(), there = crate->transform()->Position();
    if ((Vector2{there.x - me.x, there.z - me.z}).SqrMagnitude() > (REACH + 1) * (REACH + 1)) {
        Begin(Phase::Walk, t);  // pushed away, or the crate slid
        return;
    }
    if (game::UIOperation::_instance->curUseItem() == crate) {
        // The aim ray names the crate: let go of the view and press use.
        if (_lookDown) Input::FeedTouchUp(LOOK_FINGER, _lookAt);
        _lookDown = false;
        Begin(Phase::Search, t);
        Tap(Centre(game::UIOperation::_instance->useBtn.Get()));
        return;
    }
    if (t - _phaseStart > STEP_SECONDS) return Abandon(t);
    TurnTowards(AimError(*camera->transform(), there));
}

void LootPilot::Inventory(double t) {
    if (t - _phaseStart > STEP_SECONDS * 3) {
        // The view is closed before anything else: left open, it would hide the fight controls.
        if (_phase != Phase::CloseUp) {
            engine::Log::Info("Autopilot leaves the inventory view: a step did not come about");
            Stop();
            return Begin(Phase::CloseUp, t);
        }
        engine::Log::Info("Autopilot cannot close the inventory view");
        return Abandon(t);
    }
    game::UIHint* hint = game::UIHint::_instance.Get();
    game::UISpoilsInfo* spoils = game::UISpoilsInfo::_instance.Get();
    game::UIBackpack* backpack = game::UIBackpack::_instance.Get();
    game::UIQuick* quick = game::UIQuick::_instance.Get();
    if (!hint || !spoils || !backpack || !quick) return Abandon(t);
    auto& bag = game::UIBackpack::GetBackpackItems();
    auto& bar = game::UIQuick::GetQuickItems();
    Transform* bagSlots = backpack->backpackItemsParent.Get();
    // A drag that ended off its slot asks whether to throw the item away: no, and on with the step.
    if (!OurQuestion() && Shown(hint->show1.Get())) return Tap(Centre(hint->cancel1.Get()));
    switch (_phase) {
        case Phase::Search:
            // The search runs on the wait bar; then the open dialog asks.
            if (Shown(hint->show3.Get())) {
                Begin(Phase::Opening, t);
                // Every other crate is opened with the bonus of four more items.
                _bonus = _tally.cratesOpened % 2 == 1;
                Tap(Centre((_bonus ? hint->ads3 : hint->confirm3).Get()));
            } else if (t - _phaseStart > STEP_SECONDS) {
                Abandon(t);
            }
            return;
        case Phase::Opening:
            if (Shown(spoils->gameObject()) && game::UIInfo::IsShown()) {
                ++_tally.cratesOpened;
                _tally.bonusOpens += _bonus;
                engine::Log::Info("Autopilot opened the " + (_crate ? _crate->itemName : std::string("crate")));
                _noRoom = false;
                Begin(Phase::ToBag, t);
            }
            return;
        case Phase::ToBag: {
            // The outcome of the drag before: the item now in the backpack slot it was dropped on.
            if (_dragged && _bagSlot >= 0 && bag[size_t(_bagSlot)] == _dragged.Get()) {
                ++_tally.itemsLooted;
                if (_dragged->itemType == game::ItemType::Bullet)
                    _tally.roundsLooted += static_cast<const game::BulletItem&>(*_dragged).curCount;
                if (_dragged->itemType == game::ItemType::Gun) ++_tally.gunsLooted;
                _looted.push_back(_bagSlot);
            }
            _dragged.Reset();
            // Rounds for a gun carried first, in case the backpack fills up before the crate is empty.
            const auto& items = *spoils->items();
            int from = -1;
            for (int i = 0; i < int(items.size()) && from < 0; ++i)
                if (RoundsForAGunCarried(items[size_t(i)].Get())) from = i;
            for (int i = 0; i < int(items.size()) && from < 0; ++i)
                if (items[size_t(i)] && !AlreadyCarried(items[size_t(i)].Get())) from = i;
            int to = FirstEmpty(bag);
            if (from >= 0 && to < 0 && !_noRoom && RoundsForAGunCarried(items[size_t(from)].Get()) &&
                DeadWeight() >= 0) {
                Begin(Phase::MakeRoom, t);
                return;
            }
            // Every item once, with a second try each: a drop that keeps missing ends the looting.
            if (from < 0 || to < 0 || ++_step > int(items.size()) * 2) {
                Begin(Phase::ToQuick, t);
                return;
            }
            _dragged = items[size_t(from)];
            _bagSlot = to;
            Drag(SlotIcon(spoils->spoilsItemsParent.Get(), from), SlotIcon(bagSlots, to), DRAG_FRAMES);
            return;
        }
        case Phase::MakeRoom: {
            // Dragged over the world, the question answered yes, then back to the spoils. A step
            // that does not come about ends making room for this crate.
            if (_step == 0) {
                if (!ThrowOut(DeadWeight(), bagSlots)) {
                    _noRoom = true;
                    return Begin(Phase::ToBag, t);
                }
                _step = 1;
                return;
            }
            if (_step == 1 && Shown(hint->show1.Get())) {
                _step = 2;
                return Tap(Centre(hint->confirm1.Get()));
            }
            if (_bagSlot >= 0 && !bag[size_t(_bagSlot)]) {
                ++_tally.discarded;
                ++_tally.roomMade;
                engine::Log::Info("Autopilot throws out rounds it has no gun for, to make room");
            } else {
                _noRoom = true;
            }
            _dragged.Reset();
            _bagSlot = -1;
            return Begin(Phase::ToBag, t);
        }
        case Phase::ToQuick: {
            if (_step == 1) {  // the drag before has landed
                if (_dragged && _quickSlot >= 0 && bar[size_t(_quickSlot)] == _dragged.Get()) ++_tally.quickBarMoves;
                _dragged.Reset();
                Begin(Phase::Discard, t);
                return;
            }
            _step = 1;
            int from = -1;
            for (int s : _looted)
                if (bag[size_t(s)] && from < 0) from = s;
            int to = -1;
            for (int k = int(bar.size()) - 1; k >= 0 && to < 0; --k)
                if (!bar[size_t(k)]) to = k;
            if (from < 0 || to < 0) return;  // nothing looted or a full bar: on with the next step
            _dragged = bag[size_t(from)];
            _quickSlot = to;
            Drag(SlotIcon(bagSlots, from), SlotIcon(quick->quicktemsParent.Get(), to), DRAG_FRAMES);
            return;
        }
        case Phase::Discard: {
            if (_step == 1) {
                if (Shown(hint->show1.Get())) {
                    Begin(Phase::Confirm, t);
                    Tap(Centre(hint->confirm1.Get()));
                } else {
                    Begin(Phase::Leave, t);
                }
                return;
            }
            _step = 1;
            // The last one looted that is not rounds for a gun carried: a careful player keeps those.
            int from = -1;
            for (int s : _looted)
                if (bag[size_t(s)] && !RoundsForAGunCarried(bag[size_t(s)].Get())) from = s;
            ThrowOut(from, bagSlots);
            return;
        }
        case Phase::Confirm:
            // Thrown away: gone from its slot (and destroyed, so the handle reads empty).
            if (_bagSlot >= 0 && (!_dragged || bag[size_t(_bagSlot)] != _dragged.Get())) ++_tally.discarded;
            _dragged.Reset();
            Begin(Phase::Leave, t);
            return;
        case Phase::Leave:
            if (_step == 0 && Shown(spoils->gameObject())) {
                _step = 1;
                Tap(Centre(spoils->closeBtn.Get()));  // what is left stays with the crate
                return;
            }
            Begin(Phase::Catalogue, t);
            return;
        case Phase::Catalogue: {
            game::UICreativeInfo* creative = game::UICreativeInfo::_instance.Get();
            engine::GameObject* button = CatalogueButton();
            if (!creative || !button) return Begin(Phase::CloseUp, t);
            if (_step == 0) {
                _step = 1;
                if (!game::UIInfo::IsShown()) Tap(Centre(quick->infoBtn.Get()));  // the backpack, to drop on
                return;
            }
            if (_step == 1) {
                _step = 2;
                if (!Shown(creative->gameObject())) Tap(Centre(button->transform()));
                return;
            }
            if (_step == 2) {
                _step = 3;
                Tap(Centre(creative->button4.Get()));  // the supplies page
                return;
            }
            Begin(Phase::FromCatalogue, t);
            return;
        }
        case Phase::FromCatalogue: {
            game::UICreativeInfo* creative = game::UICreativeInfo::_instance.Get();
            if (_step == 1) {
                if (_bagSlot >= 0 && bag[size_t(_bagSlot)]) ++_tally.catalogueFills;
                Begin(Phase::CloseUp, t);
                return;
            }
            _step = 1;
            Transform* tiles = creative ? creative->consumeContent.Get() : nullptr;
            _bagSlot = FirstEmpty(bag);
            if (!tiles || tiles->childCount() == 0 || _bagSlot < 0 || !Shown(tiles->gameObject())) {
                _bagSlot = -1;
                return;
            }
            Drag(Centre(tiles->GetChild(0)), SlotIcon(bagSlots, _bagSlot), DRAG_FRAMES);
            return;
        }
        case Phase::CloseUp: {
            game::UICreativeInfo* creative = game::UICreativeInfo::_instance.Get();
            engine::GameObject* button = CatalogueButton();
            if (creative && button && Shown(creative->gameObject())) return Tap(Centre(button->transform()));
            if (game::UIInfo::IsShown()) return Tap(Centre(quick->infoBtn.Get()));
            engine::Log::Info("Autopilot is done with the crate");
            _looted.clear();
            _crate.Reset();
            _phase = Phase::Idle;
            _nextLook = t + 5;
            return;
        }
        default: return;
    }
}

}  // namespace nightshore
