// The spoils panel: the contents of the opened loot container, dragged from here into the backpack.
// This is the part the dialogs and the inventory view rely on: showing it for a container and
// closing it. Its slots come with the loot.
#pragma once

#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/inventory/UseItem.h"

namespace game {

class UISpoilsInfo final : public UIBase, public RegisteredInstance<UISpoilsInfo, "UISpoilsInfo", "spoils panel"> {
    ENGINE_COMPONENT(UISpoilsInfo)
public:

    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    // Shows the panel for `container`.
    static void Show(UseItem* container);
    // Hides the panel and, when a container was shown, hides that container.
    static void Close();

    UseItem* curUseItem() const { return _curUseItem.Get(); }

private:
    Ref<UseItem> _curUseItem;  // the container last shown, or none
};

}  // namespace game
