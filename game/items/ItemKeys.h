// The items in hand from a keyboard and mouse (with the desktop controls) and from a game
// controller (in either control scheme). Keys 1-8 and the mouse wheel choose quick-bar slots, the
// left button held fires, the right button held aims, Q reloads, I opens and closes the backpack
// (E held fires and R opens a crate in any scheme: the action controls read those two). On a pad:
// the right trigger fires, the left trigger aims, the shoulder buttons step through the quick bar,
// the bottom face button jumps, the left one reloads, the right one opens a crate and the top one
// the backpack. Every shortcut does what the matching on-screen control does.
#pragma once

#include "engine/input/KeyCode.h"
#include "game/core/Engine.h"
#include "game/items/Item.h"

namespace game {

class GunItem;

class ItemKeys final : public Component {
    ENGINE_COMPONENT(ItemKeys)
public:
    static inline bool useDesktopKeys = false;  // the desktop scheme's keys and mouse buttons
    static constexpr KeyCode RELOAD_KEY = KeyCode::Q;
    static constexpr KeyCode INVENTORY_KEY = KeyCode::I;
    static constexpr float TRIGGER_PRESSED = 0.5f;  // trigger travel that counts as pulled

    // The quick-bar slot `index` chosen as a touch would choose it.
    static void SelectSlot(int index);
    // The slot `step` places on from the highlighted one, round the bar.
    static void StepSlot(int step);

protected:
    void Update() override;

private:
    void Fire();
    void StartAim();
    void StopAim();
    void Reload();
    static void ToggleInventory();

    Ref<GunItem> _aimed;       // the gun this component put into aim while its control is held
    bool _triggerAim = false;  // the left trigger was pulled last frame
};

}  // namespace game
