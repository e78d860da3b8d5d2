// A loot container in the world: up to twelve items drawn from the catalogue when it is opened. The
// player looks at it, presses use, waits while it is searched and is offered to open it (plainly or
// with four extra items); the drawn items are shown in the spoils panel, which shares this very
// array, and are dragged from there into the backpack. Re-armed empty every morning by the drop.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "game/core/Engine.h"
#include "game/items/Item.h"
#include "game/items/ItemType.h"

namespace game {

class UseItem final : public Component {
    ENGINE_COMPONENT(UseItem)
public:
    static constexpr int CAPACITY = 12;
    using Items = std::array<Ref<Item>, CAPACITY>;

    bool isUse = false;              // opened
    std::vector<ItemType> itemType;  // categories drawn from; a repeated one weighs more
    std::string itemName;            // shown while the player looks at it
    int minCount = 0;                // the count is drawn from minCount to maxCount - 1
    int maxCount = 0;
    int targetCount = 0;  // items to draw on opening, at most CAPACITY with the bonus
    float waitTime = 1;   // seconds of searching before the open dialog

    std::string searchingText = "Searching";  // the wait bar's caption while it is searched
    // What marks the crate from afar (smoke, a flare): emitting while there is something to find,
    // stopped once it has been opened and emptied, started again when the drop re-arms it.
    std::vector<Ref<ParticleSystem>> signals;

    // Empties the container (a new array) and marks it unopened.
    void Init();
    // The use action: an opened container shows its spoils in the inventory view; an unopened one
    // is searched for `waitTime` seconds on the wait bar, then the open dialog is offered.
    void Show();
    // Draws the number of items to give and marks the container opened.
    void Use();
    // Draws `targetCount` items into the container and shows them in the spoils panel.
    void GetItem();
    // Destroys every item still in the container.
    void DesTroy();

    // The contents, shared with the spoils panel while it shows this container.
    const std::shared_ptr<Items>& items() const { return _items; }
    // Opened, with nothing left in it.
    bool Emptied() const;

protected:
    void Awake() override;
    // Keeps the signals to the state: items leave through the spoils panel, which shares the array.
    void Update() override;

private:
    Item* Draw();

    std::shared_ptr<Items> _items = std::make_shared<Items>();
};

}  // namespace game
