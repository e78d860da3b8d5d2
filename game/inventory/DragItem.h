// The floating icon of an item being dragged between the slot panels: the quick bar, the backpack,
// the spoils panel and the creative catalogue. A touch on a filled slot starts a drag at once; the
// icon follows that finger while the view stops turning, and when the finger lifts, what lies under
// it decides: a backpack or quick-bar slot takes the item (or swaps it), other interface changes
// nothing, and the open world asks whether to discard it. Reached through static operations.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "game/core/Engine.h"
#include "game/inventory/SlotFlight.h"
#include "game/items/Item.h"

namespace game {

class DragItem final : public Component {
    ENGINE_COMPONENT(DragItem)
public:
    // The four drag sources, passed to StartDrag by the panels.
    static constexpr const char* QUICK_TAG = "Quick";
    static constexpr const char* BACKPACK_TAG = "Backpack";
    static constexpr const char* SPOILS_TAG = "Spoils";
    static constexpr const char* CREATIVE_TAG = "Creative";

    static inline Ref<DragItem> _instance;

    // `fingerId` of StartDrag when the caller has no press event: the newest touch that began.
    static constexpr int NEWEST_TOUCH = std::numeric_limits<int>::min();

    // Shows the icon under the pointer with `item`'s picture, records the source and stops the view
    // from turning. For the catalogue, `item` is the template itself. `fingerId` is the touch that
    // pressed the slot; another thumb may have come down in the same frame.
    static void StartDrag(Item* item, const std::string& sourceTag, int index, int fingerId = NEWEST_TOUCH);
    // Whether a drag is running.
    static bool IsDragging();

    // Scene references --------------------------------------------------------------------------
    Ref<Camera> playerCamera;       // the camera the interface is seen through (screen-space canvas: none)
    Ref<RectTransform> parentRect;  // the area in whose local space the icon is placed
    Ref<RectTransform> selfRect;    // the icon's own rectangle; its image is no ray-cast target
    Ref<RectTransform> hoverFrame;  // optional: a frame laid over the slot under the finger
    Ref<SlotFlight> swapFlight;     // optional: flies the item a swap displaces to the drag's origin
    float fingerLift = 0;           // canvas units the icon floats above the finger
    std::string discardQuestion = "Throw this away?";

    // Read-outs for tests and the inventory view.
    Item* item() const { return _item.Get(); }
    const std::string& source() const { return _itemPos; }
    int sourceIndex() const { return _itemIndex; }
    // The slot the finger is over now (a backpack or quick-bar slot icon), or none.
    GameObject* hoveredSlot() const;

protected:
    void Awake() override;
    void OnEnable() override { PlaceUnderPointer(); }
    void Update() override;

private:
    void PlaceUnderPointer();
    // The finger that started the drag, as this frame's touch; false when it is gone.
    bool FindFinger(Touch& touch) const;
    void EndDrag();
    void PutDownItem();
    static void Discard(Ref<Item> item, const std::string& source, int index);
    // The displaced `other` flies from the target slot icon to the source slot's icon.
    void FlySwapped(const Item& other, const GameObject& target, Transform* sourceSlots, int s);

    int _itemIndex = -1;
    Ref<Item> _item;
    std::string _itemPos;
    Ref<GameObject> _curUI;
    int _fingerId = 0;         // the touch that carries the icon
    int64_t _startFrame = -1;  // the frame StartDrag ran in
};

}  // namespace game
