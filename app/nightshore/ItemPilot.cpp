#include "app/nightshore/ItemPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/FireButton.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerState.h"

namespace nightshore {

using engine::Input;
using engine::Vector2;
using game::Item;
using game::ItemType;

namespace {
bool IsKind(const Item* item, ItemType type) { return item && item->itemType == type; }

ItemType KindOf(int slot) {
    switch (slot) {
        case 0: return ItemType::Gun;
        case 1: return ItemType::Build;
        case 2: return ItemType::Tool;
        default: return ItemType::Consume;
    }
}

Vector2 ScreenCenter(engine::Component* c) {
    auto* rect = c ? c->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->GetScreenRect().Center() : Vector2{-1, -1};
}
}  // namespace

void ItemPilot::BeforeFrame(double t, bool playing) {
    if (!playing || !game::UIQuick::_instance || !game::UIOperation::_instance) {
        if (_task != Task::None) End();
        return;
    }
    if (_task != Task::None) {
        Run(t);
        return;
    }
    game::PlayerState* state = game::PlayerState::_instance.Get();
    if (state && state->food() < EAT_BELOW && t >= _nextEat) Begin(Task::Eat, t);
    else if (t >= _nextBuild) Begin(Task::Build, t);
    else if (t >= _nextAxe) Begin(Task::Axe, t);
    else if (t >= _nextBurst) Begin(Task::Burst, t);
}

void ItemPilot::Begin(Task task, double t) {
    switch (task) {
        case Task::Burst:
            _nextBurst = t + 45;
            _slot = GUN_SLOT;
            break;
        case Task::Build:
            _nextBuild = t + 80;
            _slot = PIECE_SLOT;
            break;
        case Task::Axe:
            _nextAxe = t + 110;
            _slot = AXE_SLOT;
            break;
        case Task::Eat:
            _nextEat = t + 25;
            _slot = FOOD_SLOT;
            break;
        case Task::None: return;
    }
    if (!Ready(task)) return;
    _task = task;
    _step = Step::Select;
    _stepStart = t;
    ++_sessions;
}

// The stack for `task` on its slot: already there, moved from the backpack, or picked up.
bool ItemPilot::Ready(Task task) {
    ItemType kind = KindOf(_slot);
    auto& quick = game::UIQuick::GetQuickItems();
    if (IsKind(quick[size_t(_slot)].Get(), kind)) return true;
    auto& bag = game::UIBackpack::GetBackpackItems();
    for (int i = 0; i < int(bag.size()); ++i)
        if (IsKind(bag[size_t(i)].Get(), kind)) {
            game::UIQuick::Push(bag[size_t(i)].Get(), _slot);
            game::UIBackpack::Pop(i);
            return true;
        }
    game::ItemManager* catalogue = game::ItemManager::instance.Get();
    if (!catalogue || (task != Task::Axe && task != Task::Eat)) return false;
    auto& templates = task == Task::Axe ? catalogue->toolItems : catalogue->consumetems;
    if (templates.empty() || !templates[0]) return false;
    Item* found = templates[0]->InstantiateItem();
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
        case Task::Eat: return 0.1f;    // a press; the wait bar does the rest
        case Task::None: break;
    }
    return 0;
}

void ItemPilot::Tap(Vector2 at) {
    _fingerAt = at;
    Input::FeedTouchDown(HAND_FINGER, at);
    _fingerDown = true;
}

bool ItemPilot::AimTowards(float target) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    float pitch = std::asin(std::clamp(camera->transform()->Forward().y, -1.0f, 1.0f)) * 57.29578f;
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    if (!_lookDown) {
        _lookAt = {w * 0.6f, h * 0.5f};
        Input::FeedTouchDown(LOOK_FINGER, _lookAt);
        _lookDown = true;
        return false;
    }
    bool there = std::fabs(pitch - target) < 2;
    // Ten pixels of drag turn the view a degree. Placing, the view also sweeps sideways, so each
    // piece goes onto fresh ground beside the last instead of onto it.
    float sweep = _task == Task::Build && _step == Step::Hold ? 8.0f : 0.0f;
    if (there && sweep == 0) return true;
    _lookAt.x = std::min(_lookAt.x + sweep, w * 0.97f);
    if (!there)
        _lookAt.y = std::clamp(_lookAt.y + std::clamp((target - pitch) * 4.0f, -40.0f, 40.0f), h * 0.05f, h * 0.95f);
    Input::FeedTouchMove(LOOK_FINGER, _lookAt);
    return there;
}

void ItemPilot::Run(double t) {
    double in = t - _stepStart;
    switch (_step) {
        case Step::Select: {
            if (!_fingerDown) {
                engine::Transform* boxes = game::UIQuick::_instance->quicktemsParent.Get();
                if (!boxes || _slot >= boxes->childCount()) return End();
                Tap(ScreenCenter(boxes->GetChild(_slot)->GetChild(0)));
                return;
            }
            Input::FeedTouchUp(HAND_FINGER, _fingerAt);
            _fingerDown = false;
            if (!IsKind(game::UIQuick::CurrentItem(), KindOf(_slot))) return End();  // the touch missed
            _step = Step::Aim;
            _stepStart = t;
            return;
        }
        case Step::Aim:
            if (AimTowards(TargetPitch()) || in > 3) {
                Tap(ScreenCenter(game::UIOperation::_instance->fire1Btn.Get()));  // held from here on
                _step = Step::Hold;
                _stepStart = t;
            }
            return;
        case Step::Hold:
            AimTowards(TargetPitch());
            if (in >= HoldSeconds()) {
                Input::FeedTouchUp(HAND_FINGER, _fingerAt);
                _fingerDown = false;
                _step = Step::Settle;
                _stepStart = t;
            }
            return;
        case Step::Settle:
            // Eating finishes on the wait bar; the others come back up to look ahead.
            if (in >= (_task == Task::Eat ? 1.4 : 0.3)) End();
            return;
    }
}

bool ItemPilot::HoldGun() {
    if (!game::UIQuick::_instance || !game::UIOperation::_instance) return false;
    if (_task != Task::None) End();
    if (_fingerDown) {  // the tap on the gun's slot from the frame before
        Input::FeedTouchUp(HAND_FINGER, _fingerAt);
        _fingerDown = false;
    }
    if (IsKind(game::UIQuick::CurrentItem(), ItemType::Gun)) return true;
    _slot = GUN_SLOT;
    engine::Transform* boxes = game::UIQuick::_instance->quicktemsParent.Get();
    if (!Ready(Task::Burst) || !boxes || GUN_SLOT >= boxes->childCount()) return false;
    Tap(ScreenCenter(boxes->GetChild(GUN_SLOT)->GetChild(0)));
    return false;
}

void ItemPilot::End() {
    if (_fingerDown) Input::FeedTouchUp(HAND_FINGER, _fingerAt);
    if (_lookDown) Input::FeedTouchUp(LOOK_FINGER, _lookAt);
    _fingerDown = _lookDown = false;
    _task = Task::None;
}

}  // namespace nightshore
