// The interface of every screen panel: set up once by the panel registry, then shown and hidden.
// Each panel keeps itself in a static instance set by Init and offers static operations of its own.
#pragma once

#include "game/core/Engine.h"

namespace game {

class UIBase : public Component {
public:
    virtual void Init() = 0;     // one-time set-up; called by UIManager at creation, active or not
    virtual void Enable() = 0;   // show the panel
    virtual void Disable() = 0;  // hide the panel

protected:
    UIBase() = default;
    UIBase(const UIBase&) = default;
};

}  // namespace game
