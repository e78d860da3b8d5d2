// The hold-to-fire control: while a finger is down on it, it calls its action once every frame.
// The item in hand decides, by its own interval, how many of those calls do anything.
#pragma once

#include <functional>

#include "engine/gui/PointerHandlers.h"
#include "game/core/Engine.h"

namespace game {

class FireButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
    ENGINE_COMPONENT(FireButton)
public:
    bool _down = false;               // a finger is pressed on the button
    std::function<void()> fireEvent;  // replaced by each control set; may be empty

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Update() override;
    // A button hidden under a held finger gets no release; it must not keep firing when shown again.
    void OnDisable() override { _down = false; }
};

}  // namespace game
