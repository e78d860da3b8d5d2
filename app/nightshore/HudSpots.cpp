/*
 * Finds screen points for the pilots' fingers and moves stacks between the backpack and the quick
 * bar. The control lookups start from the HUD's singletons and give no point when a link is
 * missing, with CenterOf making the last check that the control is active. ClearSpot instead asks
 * the event system what lies under a point. The stack functions work by slot index, and
 * SwapOntoQuick does not check its indices, so callers must pass valid ones.
 */
#include "app/nightshore/HudSpots.h"

#include <vector>

#include "engine/gui/EventSystem.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/UIOperation.h"

namespace nightshore::hud {

using engine::Vector2;

namespace {
std::optional<Vector2> CenterOf(engine::Component* c) {
    if (!c || !c->gameObject()->ActiveInHierarchy()) return std::nullopt;
    auto* rect = c->GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    return rect->GetScreenRect().Center();
}
}  // namespace

std::optional<Vector2> QuickSlot(int slot) {
    game::UIQuick* quick = game::UIQuick::_instance.Get();
    engine::Transform* boxes = quick ? quick->quicktemsParent.Get() : nullptr;
    if (!boxes || slot < 0 || slot >= boxes->childCount()) return std::nullopt;
    // Aims at the slot's first child rather than the box itself, so a slot whose child is inactive
    // gives no point.
    return CenterOf(boxes->GetChild(slot)->GetChild(0));
}

std::optional<Vector2> FireButton() {
    game::UIOperation* op = game::UIOperation::_instance.Get();
    return op ? CenterOf(op->fire1Btn.Get()) : std::nullopt;
}

std::optional<Vector2> ItemButton1() {
    game::UIOperation* op = game::UIOperation::_instance.Get();
    return op ? CenterOf(op->btn1.Get()) : std::nullopt;
}

Vector2 ClearSpot(Vector2 preferred) {
    static std::vector<engine::RaycastResult> hits;  // reused: fingers land often
    auto clear = [](Vector2 at) {
        engine::EventSystem::RaycastAll(at, hits);
        return hits.empty();
    };
    if (clear(preferred)) return preferred;
    float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    bool right = preferred.x >= w / 2;
    // Leaves a margin at the screen edge and around the middle: at a width of 1000 the right half
    // is searched from 550 to 970, the left from 30 to 450.
    float x0 = right ? w * 0.55f : w * 0.03f, x1 = right ? w * 0.97f : w * 0.45f;
    // A grid over the half, a twentieth of the height apart, nearest first.
    float step = h / 20, bestDistance = 1e30f;
    Vector2 best = preferred;
    for (float y = h * 0.05f; y <= h * 0.95f; y += step)
        for (float x = x0; x <= x1; x += step) {
            Vector2 p{x, y};
            float d = (p - preferred).SqrMagnitude();
            // The distance is compared first, so the raycast runs just for points that would beat
            // the best so far.
            if (d < bestDistance && clear(p)) bestDistance = d, best = p;
        }
    return best;
}

int QuickSlotOf(game::ItemType kind) {
    if (!game::UIQuick::_instance) return -1;
    auto& quick = game::UIQuick::GetQuickItems();
    for (int i = 0; i < int(quick.size()); ++i)
        if (const game::Item* item = quick[size_t(i)].Get(); item && item->itemType == kind) return i;
    return -1;
}

bool OnQuickSlot(game::ItemType kind, int slot) {
    if (!game::UIQuick::_instance || !game::UIBackpack::_instance) return false;
    auto& quick = game::UIQuick::GetQuickItems();
    if (slot < 0 || slot >= int(quick.size())) return false;
    game::Item* there = quick[size_t(slot)].Get();
    if (there && there->itemType == kind) return true;
    auto& bag = game::UIBackpack::GetBackpackItems();
    for (int i = 0; i < int(bag.size()); ++i) {
        game::Item* item = bag[size_t(i)].Get();
        if (!item || item->itemType != kind) continue;
        SwapOntoQuick(i, slot);
        return true;
    }
    return false;
}

void SwapOntoQuick(int bagIndex, int slot) {
    game::Item* item = game::UIBackpack::GetBackpackItems()[size_t(bagIndex)].Get();
    game::Item* there = game::UIQuick::GetQuickItems()[size_t(slot)].Get();
    // Both pointers are read before this, since the pop empties the bag's place. That place must
    // be free before the displaced item is pushed into it; if the quick slot was empty, it stays
    // free.
    game::UIBackpack::Pop(bagIndex);
    game::UIQuick::Push(item, slot);
    if (there) game::UIBackpack::Push(there, bagIndex);
}

}  // namespace nightshore::hud
