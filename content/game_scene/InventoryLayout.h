// The inventory view on a short canvas. Its tall arrangement (built by BuildHud, BuildItemHud and
// BuildDragAndCatalogue) needs 932 canvas units of height to stand between the quick bar and the
// top row; a small 16:9 phone whose controls keep a thumb's size has only 816. There the view is
// rearranged, and put back when the canvas grows again (a desktop window resized):
//   - the found items on the left and the backpack on the right keep their columns (four and five)
//     with slots of 114 units (icons of 102, above 7 mm) packed tighter, under title rows cut to
//     what their buttons need, so both end below the top row's buttons;
//   - the item card, while the view is open, stands in the column between the two parts, narrower
//     and taller, above the crate's name under the crosshair;
//   - the catalogue takes the left part's place and the card's column, its tabs one row under its
//     title, never reaching the backpack, which stays open to drops; while it is open the card is
//     a strip with the name over its title row;
//   - with the view closed, the card is a strip with the item's name under the status chips, above
//     where the walking thumb rests; the open view shows the whole card.
// On a tall canvas narrower than 16:9 the gap between the parts cannot hold the card: a 4:3 one
// shows it above the parts under the top row, a 16:10 one in the gap as a narrower, taller column.
// Nothing is moved while the canvas keeps its size: the check is two comparisons a frame.
#pragma once

#include <vector>

#include "content/game_scene/ItemCardPlace.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"
#include "game/inventory/UICreativeInfo.h"

namespace content {

class InventoryLayout final : public engine::Component {
    ENGINE_COMPONENT(InventoryLayout)
public:
    // Canvas heights below this get the short arrangement: the tall view (on the quick bar's top at
    // 146, 650 high) and the top row's buttons (128 from the top edge) with a little air between.
    static constexpr float TALL_MIN_HEIGHT = 146 + 650 + 128 + 8;

    // Scene references, set by BuildInventoryLayout.
    engine::Ref<engine::RectTransform> bagView, bagTitle, bagSlots;
    engine::Ref<engine::RectTransform> sideView, sideTitle, spoils, spoilsSlots, spoilsHint, spoilsClose;
    engine::Ref<engine::RectTransform> sheet, sheetTitle, sheetClose;
    engine::Ref<engine::RectTransform> tabs[4], pages[4];
    engine::Ref<game::UICreativeInfo> catalogue;
    engine::Ref<ItemCardPlace> card;

    // Takes the arrangement as built as the tall one; called once all references are set.
    void KeepTall();
    bool isShort() const { return _short; }

protected:
    void LateUpdate() override;

private:
    struct Kept {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector2 anchorMin, anchorMax, pivot, position, size;
        int fontSize = 0;  // of a Text on the same object; 0: none
    };
    void Keep(engine::RectTransform* r);
    void Arrange(bool shortCanvas, float canvasWidth, float canvasHeight);
    void ArrangeTiles(engine::Vector2 tile, float spacing, int columns);
    // The card's place while the catalogue is open: beside the sheet where the canvas leaves a
    // column short of the backpack, else a name strip over the sheet's title.
    void PlaceCatalogueCard(ItemCardPlace& place, float canvasWidth);

    std::vector<Kept> _tall;
    ItemCardPlace::Place _tallOpen, _tallClosed, _tallCatalogue;
    engine::Vector2 _tallTile;
    float _tallSpacing = 0;
    int _tallColumns = 0;
    float _width = -1, _height = -1;  // the canvas size last arranged for
    int _tiles = -1;                  // catalogue tiles last arranged (they appear on its first opening)
    bool _short = false;
};

// After BuildHud and the item HUD: finds the view's parts, the catalogue and the card by their names.
void BuildInventoryLayout(engine::Transform* canvas);

}  // namespace content
