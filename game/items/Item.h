// Everything the player can carry: the base component of building pieces, tools, guns, ammunition
// and consumables. An item is a component on a scene object of its own. Inventory copies are always
// cloned from a catalogue template (ItemManager) through InstantiateItem, never made from scratch;
// templates are never activated. The eight virtual operations below are what the quick bar, the
// slot panels and the action controls call; each family overrides the ones it needs.
#pragma once

#include <string>

#include "engine/gui/Sprite.h"
#include "game/core/Engine.h"
#include "game/items/ItemType.h"

namespace game {

class Item : public Component {
    ENGINE_COMPONENT(Item)
public:
    // Configured on the template; every copy carries them.
    ItemType itemType = ItemType::Build;
    SpritePtr icon;                // shown in slots, the drag image and the catalogue
    std::string itemName;          // display name
    std::string itemDescribe;      // description shown by ShowInfo (guns compose their own)
    Vector3 selectScale{1, 1, 1};  // local scale while in the player's hand

    // 1. Every frame while the aim ray meets buildable ground with this piece in hand; `point` is
    //    the world point aimed at.
    virtual void StartBuildItem(Vector3 point);
    // 2. Every frame while the aim ray meets nothing within reach.
    virtual void StopBuildItem();
    // 3. The fire controls and the fire key, every frame while held.
    virtual void FireBtnEvent();
    // 4. Takes the item in hand under `holder`. The base does nothing: the item stays hidden.
    virtual void SelectItem(Transform* holder);
    // 5. Shows the item card with the name and description.
    virtual void ShowInfo();
    // 6. Puts the item away: deactivates its object.
    virtual void HiddenItem();
    // 7. Destroys the item's object (at the end of the frame); a stack used up calls it.
    virtual void Destroy();
    // 8. A new inventory copy of this item: a clone of its object with the same name, inactive,
    //    without a parent, at this object's world placement.
    virtual Item* InstantiateItem();

protected:
    // What InstantiateItem does, for the overrides that return their own type: clones this object
    // (inactive, same name, no parent) and returns the copy of this component.
    template <class T>
    T* CloneInactive() const {
        return static_cast<T*>(CloneComponent());
    }

private:
    Component* CloneComponent() const;
};

}  // namespace game
