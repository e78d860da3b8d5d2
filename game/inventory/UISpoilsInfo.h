// The spoils panel: the contents of the opened loot container, dragged from here into the backpack.
// It shows the container's own array, so whatever is taken leaves the container. Closing the panel
// puts the container away and destroys what was left in it.
#pragma once

#include <memory>

#include "engine/gui/Button.h"
#include "engine/gui/PointerHandlers.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"
#include "game/inventory/UseItem.h"

namespace game {

class UISpoilsInfo final : public UIBase,
                           public IPointerDownHandler,
                           public RegisteredInstance<UISpoilsInfo, "UISpoilsInfo", "spoils panel"> {
    ENGINE_COMPONENT(UISpoilsInfo)
public:
    static constexpr const char* SLOT_NAME = "SpoilsSlot";  // carried by every slot icon

    void Init() override;
    void Enable() override {}
    void Disable() override {}

    // Shows the panel for `container`.
    static void Show(UseItem* container);
    // Shows `items` (the array itself is kept, not copied).
    static void Push(const std::shared_ptr<UseItem::Items>& items);
    // Empties entry `index` (and so the container's own).
    static void Pop(int index);
    // Destroys the item of entry `index`, then empties it.
    static void DestoryPop(int index);
    // Hides the panel; the container it was shown for is hidden and what is left in it destroyed.
    // Only the first close after a show does that: a later one (the look-at ray leaving another
    // crate, the inventory view closing again) leaves every container alone, even one the morning
    // has put back in the sky.
    static void Close();
    // Whether the panel is open on this very array.
    static bool IsShowing(const std::shared_ptr<UseItem::Items>& items);

    void OnPointerDown(PointerEventData& eventData) override;

    // Scene references --------------------------------------------------------------------------
    SpritePtr nullBox;                 // the picture of an empty slot
    Ref<Transform> spoilsItemsParent;  // the slot boxes, child k being slot k; at least twelve
    Ref<Button> closeBtn;

    // Read-outs ---------------------------------------------------------------------------------
    UseItem* curUseItem() const { return _curUseItem.Get(); }
    const std::shared_ptr<UseItem::Items>& items() const { return _items; }

protected:
    void Start() override;

private:
    void ShowSlot(int index);
    void SelectItem(GameObject* icon, int fingerId);

    Ref<GameObject> _curSelectItem;  // the slot box last highlighted
    bool _highlighted = false;
    std::shared_ptr<UseItem::Items> _items = std::make_shared<UseItem::Items>();
    Ref<UseItem> _curUseItem;  // the container shown and not yet closed, or none
};

}  // namespace game
