// The item information card: the name and description of the item last touched. At most one card
// is shown; nothing but showing another card hides it.
#pragma once

#include <string>

#include "game/core/UIBase.h"

namespace game {

class UIItemInfo final : public UIBase {
    ENGINE_COMPONENT(UIItemInfo)
public:
    static inline Ref<UIItemInfo> _instance;

    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    static void ShowInfo1(const std::string& name, const std::string& description);

    Ref<GameObject> info1;  // the card: child 0 is the name text, child 1 the description text

private:
    Ref<GameObject> _curInfo;  // the card shown now, or none
};

}  // namespace game
