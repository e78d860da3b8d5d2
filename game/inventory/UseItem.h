// A loot container in the world. This is the part the open-container dialog relies on: the count
// range, the drawn count, the opened flag and drawing the contents. The contents themselves (items
// from the catalogue, shown in the spoils panel) come with the loot.
#pragma once

#include <string>

#include "game/core/Engine.h"

namespace game {

class UseItem final : public Component {
    ENGINE_COMPONENT(UseItem)
public:
    bool isUse = false;    // opened
    std::string itemName;  // shown while the player looks at it
    int minCount = 0;      // the count is drawn from minCount to maxCount - 1
    int maxCount = 0;
    int targetCount = 0;   // items to draw on opening, at most 12 with the bonus
    float waitTime = 1;    // seconds of searching before the open dialog

    std::string searchingText = "Searching";  // the wait bar's caption while it is searched

    // The use action: an opened container shows its spoils in the inventory view; an unopened one
    // is searched for `waitTime` seconds on the wait bar, then the open dialog is offered.
    void Show();
    // Draws `targetCount` items into the container and shows them in the spoils panel.
    void GetItem();

    int getItemCalls() const { return _getItemCalls; }  // draws made since the scene began

private:
    int _getItemCalls = 0;
};

}  // namespace game
