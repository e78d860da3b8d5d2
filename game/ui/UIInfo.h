// The inventory view: two parts shown and hidden together with the panel's own object. Opened when
// a container is opened and toggled by the quick bar; closing it also closes the spoils panel.
#pragma once

#include "game/core/UIBase.h"

namespace game {

class UIInfo final : public UIBase {
    ENGINE_COMPONENT(UIInfo)
public:
    static inline Ref<UIInfo> _instance;

    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    static void SetInfoState(bool on);
    // Whether the view is open (its own object is shown).
    static bool IsShown();

    Ref<GameObject> info1, info2;  // the two parts of the view
};

}  // namespace game
