// Draws the touch joystick: a ring where the walking thumb came down and a knob that follows the
// thumb, held inside the ring. Hidden while no thumb walks (and in the desktop scheme).
#pragma once

#include "engine/gui/RectTransform.h"
#include "game/core/Engine.h"

namespace game {

class UIJoystick final : public Component {
    ENGINE_COMPONENT(UIJoystick)
public:
    Ref<RectTransform> ring;   // anchored at the canvas's bottom-left corner
    Ref<RectTransform> thumb;  // likewise
    float reach = 70;          // canvas units the knob may leave the ring's centre

protected:
    void LateUpdate() override;
};

}  // namespace game
