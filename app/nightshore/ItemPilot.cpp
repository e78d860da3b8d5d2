#include "app/nightshore/ItemPilot.h"

#include <algorithm>
#include <cmath>

#include "app/nightshore/HudSpots.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/enemies/EnemyManager.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/ConsumeItem.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"

namespace nightshore {

using engine::Vector2;
using game::Item;
using game::ItemType;

namespace {
bool IsKind(const Item* item, ItemType type) { return item && item->itemType == type; }

ItemType KindOf(ItemPilot::Task task) {
    switch (task) {
        case ItemPilot::Task::Burst: return ItemType::Gun;
        case ItemPilot::Task::Build: return ItemType::Build;
        case ItemPilot::Task::Axe: return ItemType::Tool;
        default: return ItemType::Consume;
    }
}
}  // namespace

ItemPilot::Task ItemPilot::Due(double t) const {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!state || !game::UIQuick::_instance || !game::UIOperation::_instance) return Task::None;
    if (Hurt() && t >= _nextHeal && CarriesHealing()) return Task::Heal;
    if (std::min(state->food(), state->water()) < EAT_BELOW && t >= _nextEat) return Task::Eat;
    if (t >= _nextBuild) return Task::Build;
    if (t >= _nextAxe) return Task::Axe;
    // The burst shows the gun by day; at night every round is for the enemies.
    if (t >= _nextBurst && !state->night()) return Task::Burst;
    return Task::None;
}

bool ItemPilot::Hurt() {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    return state && state->curhp() > 0 &&
           (state->maxhp() - state->curhp() >= HEAL_WOUND || 2 * state->curhp() <= state->maxhp());
}

bool ItemPilot::CarriesHealing() {
    auto heals = [](const auto& slots) {
        return std::any_of(slots.begin(), slots.end(), [](const auto& slot) {
            auto* c = dynamic_cast<const game::ConsumeItem*>(slot.Get());
            return c && c->hp > 0;
        });
    };
    return heals(game::UIQuick::GetQuickItems()) || heals(game::UIBackpack::GetBackpackItems());
}

bool ItemPilot::Critical() {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!state || state->curhp() <= 0 || state->curhp() > MEND_BELOW) return false;
    // A use stands the player still for over a second: with an enemy about to strike, fighting on
    // (and backing off) saves more health than the use would give.
    engine::GameObject* player = game::PlayerMovement::player.Get();
    if (!player) return false;
    const engine::Vector3 at = player->transform()->Position();
    for (const auto& ref : game::EnemyManager::enemyList) {
        const game::Enemy* e = ref.Get();
        if (e && e->curState() != game::Enemy::State::Die && e->gameObject()->ActiveInHierarchy() &&
            engine::Vector3::SqrDistance(e->transform()->Position(), at) < MEND_CLEARANCE * MEND_CLEARANCE)
            return false;
    }
    return true;
}

Bid ItemPilot::BidFor(Task task) {
    switch (task) {
        case Task::None: break;
        case Task::Eat: return {priority::Eat, control::Hand};
        case Task::Heal: return {Critical() ? priority::Mend : priority::Eat, control::Hand};
        case Task::Burst:
        case Task::Build:
        case Task::Axe: return {priority::Chore, control::Hand | control::View};
    }
    return {};
}

Bid ItemPilot::Want(double t) { return BidFor(_task != Task::None ? _task : Due(t)); }

void ItemPilot::Drive(double t) {
    if (_task == Task::None) Begin(Due(t), t);
    if (_task != Task::None) Run(t);
}

void ItemPilot::Yield() { End(); }

void ItemPilot::Begin(Task task, double t) {
    switch (task) {
        case Task::Burst:
            _nextBurst = t + 45;
            _slot = hud::GUN_SLOT;
            break;
        case Task::Build:
            _nextBuild = t + 80;
            _slot = hud::PIECE_SLOT;
            break;
        case Task::Axe:
            _nextAxe = t + 110;
            _slot = hud::AXE_SLOT;
            break;
        case Task::Eat:
            _nextEat = t + 25;
            _slot = hud::FOOD_SLOT;
            break;
        case Task::Heal:
            _nextHeal = t + 3;  // a use takes about two seconds; with nothing to heal with, look again soon
            _slot = hud::FOOD_SLOT;
            break;
        case Task::None: return;
    }
    if (!Ready(task)) return;
    _task = task;
    _step = Step::Select;
    _stepStart = t;
    ++_sessions;
}

// Something to eat or drink for the lower of the two gauges: on the quick bar (that slot is used),
// in the backpack (moved onto the food slot), or picked up.
bool ItemPilot::ReadyToEat() {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    bool thirsty = state && state->water() < state->food();
    auto helps = [&](const Item* item) {
        auto* c = dynamic_cast<const game::ConsumeItem*>(item);
        return c && (thirsty ? c->water : c->food) > 0;
    };
    auto& quick = game::UIQuick::GetQuickItems();
    for (int i = 0; i < int(quick.size()); ++i)
        if (helps(quick[size_t(i)].Get())) {
            _slot = i;
            return true;
        }
    auto& bag = game::UIBackpack::GetBackpackItems();
    for (int i = 0; i < int(bag.size()); ++i) {
        Item* item = bag[size_t(i)].Get();
        if (!helps(item)) continue;
        hud::SwapOntoQuick(i, _slot);
        return true;
    }
    game::ItemManager* catalogue = game::ItemManager::instance.Get();
    if (!catalogue) return false;
    for (const auto& ref : catalogue->consumetems)
        if (helps(ref.Get())) return PickUp(*ref);
    return false;
}

// Something carried that gives health, for the wound there is: the most healing that the wound
// takes whole, else the least healing. On the quick bar that slot is used; from the backpack it is
// moved onto the food slot. Nothing is picked up from the catalogue: healing is what the loot gave.
bool ItemPilot::ReadyToHeal() {
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (!state) return false;
    const int wound = state->maxhp() - state->curhp();
    auto& quick = game::UIQuick::GetQuickItems();
    auto& bag = game::UIBackpack::GetBackpackItems();
    int best = -1, bestHp = 0;  // index into the quick bar, or quick.size() + the bag's index
    auto better = [&](int hp) {
        if (bestHp == 0) return true;
        if (hp <= wound) return bestHp > wound || hp > bestHp;
        return bestHp > wound && hp < bestHp;
    };
    for (size_t i = 0; i < quick.size() + bag.size(); ++i) {
        Item* item = i < quick.size() ? quick[i].Get() : bag[i - quick.size()].Get();
        auto* c = dynamic_cast<const game::ConsumeItem*>(item);
        if (c && c->hp > 0 && better(c->hp)) best = int(i), bestHp = c->hp;
    }
    if (best < 0) return false;
    if (size_t(best) < quick.size()) {
        _slot = best;
        return true;
    }
    hud::SwapOntoQuick(best - int(quick.size()), _slot);
    return true;
}

// The stack for `task` on its slot: already there, moved from the backpack, or picked up.
bool ItemPilot::Ready(Task task) {
    if (task == Task::Heal) return ReadyToHeal();
    if (task == Task::Eat) return ReadyToEat();
    if (hud::OnQuickSlot(KindOf(task), _slot)) return true;
    game::ItemManager* catalogue = game::ItemManager::instance.Get();
    if (!catalogue || task != Task::Axe || catalogue->toolItems.empty() || !catalogue->toolItems[0]) return false;
    return PickUp(*catalogue->toolItems[0]);
}

// A copy of the catalogue's `item` onto the task's slot; what was there goes into the bag first,
// and with the bag full the pick-up waits.
bool ItemPilot::PickUp(Item& item) {
    if (Item* there = game::UIQuick::GetQuickItems()[size_t(_slot)].Get()) {
        auto& bag = game::UIBackpack::GetBackpackItems();
        auto free = std::find_if(bag.begin(), bag.end(), [](const auto& slot) { return !slot; });
        if (free == bag.end()) return false;
        game::UIBackpack::Push(there, int(free - bag.begin()));
    }
    Item* found = item.InstantiateItem();
    game::UIQuick::Push(found, _slot);
    engine::Log::Info("Autopilot picked up " + found->itemName);
    return true;
}

float ItemPilot::TargetPitch() const {
    switch (_task) {
        case Task::Build: return -58;  // the ground within reach
        case Task::Burst: return -18;
        default: return -6;
    }
}

float ItemPilot::HoldSeconds() const {
    switch (_task) {
        case Task::Burst: return 1.0f;
        case Task::Build: return 1.5f;  // a few pieces along the sweep
        case Task::Axe: return 2.2f;    // three strikes
        case Task::Eat:
        case Task::Heal: return 0.1f;  // a press; the wait bar does the rest
        case Task::None: break;
    }
    return 0;
}

bool ItemPilot::AimTowards(float target) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    float pitch = std::asin(std::clamp(camera->transform()->Forward().y, -1.0f, 1.0f)) * 57.29578f;
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!_look.down()) {
        _look.Down(hud::ClearSpot({w * 0.6f, h * 0.5f}));
        return false;
    }
    bool there = std::fabs(pitch - target) < 2;
    // Ten pixels of drag turn the view a degree. Placing, the view also sweeps sideways, so each
    // piece goes onto fresh ground beside the last instead of onto it.
    float sweep = _task == Task::Build && _step == Step::Hold ? 8.0f : 0.0f;
    if (there && sweep == 0) return true;
    Vector2 at = _look.at();
    at.x = std::min(at.x + sweep, w * 0.97f);
    if (!there) at.y = std::clamp(at.y + std::clamp((target - pitch) * 4.0f, -40.0f, 40.0f), h * 0.05f, h * 0.95f);
    _look.Move(at);
    return there;
}

void ItemPilot::Run(double t) {
    double in = t - _stepStart;
    switch (_step) {
        case Step::Select: {
            if (!_hand.down()) {
                std::optional<Vector2> slot = hud::QuickSlot(_slot);
                if (!slot) return End();
                _hand.Down(*slot);  // the tap: down this frame, up the next
                return;
            }
            _hand.Up();
            if (!IsKind(game::UIQuick::CurrentItem(), KindOf(_task))) return End();  // the touch missed
            _step = Step::Aim;
            _stepStart = t;
            return;
        }
        case Step::Aim:
            // Eating and healing need no particular view; the others wait for it, or give up waiting after 3 s.
            if (Uses() || AimTowards(TargetPitch()) || in > 3) {
                std::optional<Vector2> fire = hud::FireButton();
                if (!fire) return End();
                if (!_hand.Down(*fire)) return;  // held from here on; lifted last frame: next frame
                _step = Step::Hold;
                _stepStart = t;
            }
            return;
        case Step::Hold:
            if (!Uses()) AimTowards(TargetPitch());
            if (in >= HoldSeconds()) {
                _hand.Up();
                _step = Step::Settle;
                _stepStart = t;
            }
            return;
        case Step::Settle:
            // A use finishes on the wait bar; the others come back up to look ahead.
            if (in >= (Uses() ? 1.4 : 0.3)) End();
            return;
    }
}

void ItemPilot::End() {
    _hand.Up();
    _look.Up();
    _task = Task::None;
}

}  // namespace nightshore
