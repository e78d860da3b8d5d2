// A pressable control: runs its click actions when a touch begins and ends on it (on its object or
// any child, unless a nearer handler takes the touch). Hit by the raycast-target graphic on its
// object or its children. It takes the press itself, so pointer-down handlers above it do not see
// touches that land on it. The action list may be added to, cleared, or replaced whole by assigning
// a new ActionList to `onClick`.
#pragma once

#include "engine/gui/ActionList.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace engine {

class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    ActionList<> onClick;
    bool interactable = true;  // false: touches stop here and do nothing

    // Runs the click actions as a touch would (used by touches and by desktop shortcuts).
    void Click();

    // Held down by a touch that began on it (drawing may show it pressed).
    bool isPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override { _pressed = false; }

private:
    bool _pressed = false;
};

}  // namespace engine
