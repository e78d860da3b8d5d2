// Moves the item card between its two places: high on the left while the inventory view is closed,
// clear of the walking thumb's area low on the left and of the left fire button; and, while the view
// is open, in the gap between the view's two parts on the quick bar's top, where it covers no slot,
// button or hint of either part. Each place has its own size (a short canvas makes the open card a
// narrow column, and the closed one a strip with the name only): the name takes the top lines and
// the description the rest. While the catalogue is open the card takes a third place clear of its
// tiles, tabs and button (on a short canvas, a strip over the sheet's title, which steps aside).
// A place's height is the most the card takes: a short description shrinks it to the lines it
// fills, its top edge staying where the place puts it. The name's top line leaves room for the
// close cross in the card's top-right corner. While the start hint is in view with the view closed,
// the card shares its space and is not drawn: it shows, still the last item's, once the hint goes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"
#include "game/ui/UIStartHint.h"

namespace content {

class ItemCardPlace final : public engine::Component {
    ENGINE_COMPONENT(ItemCardPlace)
public:
    static constexpr float PAD = 20, TOP_PAD = 10, NAME_GAP = 4;  // canvas units inside the card
    static constexpr float CLOSE_WIDTH = 44;                      // the close cross's box (child 2), right of the name

    struct Place {
        engine::Vector2 anchor;    // also the card's pivot
        engine::Vector2 position;  // canvas units from the anchor
        engine::Vector2 size;      // the card, canvas units
        float nameHeight = 50;     // the name's box: one line at 36 units, two at 92
        bool description = true;   // false: the card shows the name only
    };
    engine::Ref<engine::RectTransform> card;  // child 0 the name, child 1 the description
    Place closed, open;                       // with the inventory view closed and open
    Place catalogue;                          // while `catalogueSheet` is shown
    engine::Ref<engine::GameObject> catalogueSheet;
    // Hidden while a shown card stands in the catalogue place, which then covers it; none: nothing.
    engine::Ref<engine::GameObject> coveredTitle;
    engine::Ref<game::UIStartHint> startHint;  // none: the card never waits

    void Apply();  // puts the card in the place for the view's state now

protected:
    void LateUpdate() override { Apply(); }

private:
    // Canvas units `text` takes wrapped at `width` canvas units, as the painter lays it out.
    float TextHeight(const engine::Text& text, float width);

    void Wait(bool waiting);  // switches the card's drawing (and so its touches) off or back on

    std::vector<engine::Ref<engine::Graphic>> _graphics;  // the card's, gathered at the first wait
    bool _waiting = false;
    // The last measure, kept: the card is placed every frame and its text seldom changes.
    std::string _measuredText;
    float _measuredWidth = -1, _measuredScale = 0, _measuredHeight = 0;
    int _measuredSize = 0;
    std::vector<std::pair<size_t, size_t>> _lines;
};

}  // namespace content
