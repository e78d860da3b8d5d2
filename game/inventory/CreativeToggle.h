// Opens and closes the creative catalogue from a HUD button and, on a desktop, a key. Sits on an
// object that stays active, since the catalogue's own object is hidden while it is closed.
#pragma once

#include "engine/gui/Button.h"
#include "game/core/Engine.h"
#include "game/inventory/UICreativeInfo.h"

namespace game {

class CreativeToggle final : public Component {
    ENGINE_COMPONENT(CreativeToggle)
public:
    Ref<UICreativeInfo> panel;
    Ref<Button> button;
    KeyCode key = KeyCode::K;

protected:
    void Start() override {
        if (Button* b = button.Get()) b->onClick.AddListener([this] { Toggle(); });
    }
    void Update() override {
        if (Input::GetKeyDown(key)) Toggle();
    }

private:
    void Toggle() {
        if (UICreativeInfo* p = panel.Get()) p->Enable();
    }
};

}  // namespace game
