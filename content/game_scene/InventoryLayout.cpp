#include "content/game_scene/InventoryLayout.h"

#include <algorithm>

#include "content/UiKit.h"
#include "content/game_scene/Loot.h"
#include "engine/gui/Canvas.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/ui/UIInfo.h"

namespace content {

using namespace engine;

namespace {

using ui::BOTTOM_LEFT, ui::BOTTOM_RIGHT, ui::CENTER, ui::TOP_LEFT, ui::TOP_RIGHT;  // BOTTOM is a height here

// The short arrangement, canvas units.
constexpr float MARGIN = 16;                              // from the screen's sides
constexpr float BOTTOM = 146;                             // on the quick bar's top, as the tall view
constexpr float TOP_ROW = 136;                            // the top row's buttons (24 + 104) and air, from the top edge
constexpr float SLOT = 114, ICON = 102, SLOT_STEP = 118;  // a slot's icon is its touch target
constexpr int BAG_COLUMNS = 5, SPOILS_COLUMNS = 4;
constexpr float BAG_TITLE_ROW = 56, BAG_PAD = 14;
constexpr float SIDE_WIDTH = 504, SIDE_TITLE_ROW = 108, SPOILS_PAD = 8, HINT_HEIGHT = 60;
constexpr float COLUMN_GAP = 8;  // between the card's column and either part
constexpr float CARD_WIDTH = 490, CARD_NAME_TWO_LINES = 92;
constexpr float CRATE_NAME_TOP = -90;  // the crate's name under the crosshair ends 90 below the middle
constexpr Vector2 TILE = CATALOGUE_TILE;
constexpr float TILE_SPACING = CATALOGUE_SPACING, SHEET_PAD = CATALOGUE_PAD, TAB_STEP = CATALOGUE_TAB_STEP;
constexpr int TILE_COLUMNS = CATALOGUE_COLUMNS;

// Edges of a part of the view in canvas units, from its anchor and pivot (both a corner).
float RightOf(const RectTransform* r) { return r ? r->anchoredPosition.x + r->sizeDelta.x : 0; }
float LeftOf(const RectTransform* r, float canvasWidth) {  // anchored bottom-right
    return r ? canvasWidth + r->anchoredPosition.x - r->sizeDelta.x : canvasWidth;
}
float TopOf(const RectTransform* r) { return r ? r->anchoredPosition.y + r->sizeDelta.y : 0; }

RectTransform* RectOf(Component* c) { return c ? c->gameObject()->GetComponent<RectTransform>() : nullptr; }
RectTransform* ChildRect(Transform* t, int k) {
    return t && k < t->childCount() ? t->GetChild(k)->gameObject()->GetComponent<RectTransform>() : nullptr;
}
RectTransform* NamedRect(Transform* t, const char* name) {
    Transform* c = t ? t->Find(name) : nullptr;
    return c ? c->gameObject()->GetComponent<RectTransform>() : nullptr;
}
void SetFont(RectTransform* r, int size) {
    if (Text* t = r ? r->GetComponent<Text>() : nullptr) t->fontSize = size;
}

// A grid of slot boxes from its top-left corner: box k at column k % columns, icon centred in it,
// count label in its lower right corner.
void ArrangeSlots(RectTransform* grid, int columns, float countInset) {
    if (!grid) return;
    Transform* t = grid->transform();
    for (int k = 0; k < t->childCount(); ++k) {
        RectTransform* box = ChildRect(t, k);
        if (!box) continue;
        box->Place(TOP_LEFT, {float(k % columns) * SLOT_STEP, -float(k / columns) * SLOT_STEP}, {SLOT, SLOT});
        if (RectTransform* icon = ChildRect(box->transform(), 0)) icon->Place(CENTER, {}, {ICON, ICON});
        if (RectTransform* count = ChildRect(box->transform(), 1))
            count->Place(BOTTOM_RIGHT, {-countInset, 4}, {SLOT - 2 * countInset, 40});
    }
}

}  // namespace

void InventoryLayout::Keep(RectTransform* r) {
    if (!r) return;
    Kept k{r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
    if (Text* t = r->GetComponent<Text>()) k.fontSize = t->fontSize;
    _tall.push_back(k);
}

void InventoryLayout::KeepTall() {
    _tall.clear();
    for (RectTransform* r :
         {bagView.Get(), bagTitle.Get(), bagSlots.Get(), sideView.Get(), sideTitle.Get(), spoils.Get(),
          spoilsSlots.Get(), spoilsHint.Get(), spoilsClose.Get(), sheet.Get(), sheetTitle.Get(), sheetClose.Get()})
        Keep(r);
    for (RectTransform* grid : {bagSlots.Get(), spoilsSlots.Get()})
        for (int k = 0; grid && k < grid->transform()->childCount(); ++k) {
            RectTransform* box = ChildRect(grid->transform(), k);
            Keep(box);
            if (box)
                for (int c = 0; c < 2; ++c) Keep(ChildRect(box->transform(), c));
        }
    for (int i = 0; i < 4; ++i) {
        Keep(tabs[i].Get());
        if (tabs[i]) Keep(ChildRect(tabs[i]->transform(), 0));
        Keep(pages[i].Get());
        if (pages[i]) Keep(ChildRect(pages[i]->transform(), 0));
    }
    if (ItemCardPlace* place = card.Get())
        _tallOpen = place->open, _tallClosed = place->closed, _tallCatalogue = place->catalogue;
    if (game::UICreativeInfo* c = catalogue.Get()) {
        _tallColumns = c->columns;
        _tallSpacing = c->spacing;
        if (RectTransform* tile = RectOf(c->template_.Get() ? c->template_->transform() : nullptr))
            _tallTile = tile->sizeDelta;
    }
}

void InventoryLayout::LateUpdate() {
    const Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) return;
    const Rect area = canvas->CanvasRect();
    int tiles = 0;
    if (game::UICreativeInfo* c = catalogue.Get())
        for (Transform* content :
             {c->buildContent.Get(), c->toolContent.Get(), c->gunContent.Get(), c->consumeContent.Get()})
            tiles += content ? content->childCount() : 0;
    if (area.width == _width && area.height == _height && tiles == _tiles) return;
    _width = area.width, _height = area.height, _tiles = tiles;
    Arrange(area.height < TALL_MIN_HEIGHT, area.width, area.height);
}

void InventoryLayout::ArrangeTiles(Vector2 tile, float spacing, int columns) {
    game::UICreativeInfo* c = catalogue.Get();
    if (!c) return;
    c->columns = columns;
    c->spacing = spacing;
    // The tile's icon on top and its label under it, as the template has them.
    const float iconSide = CATALOGUE_ICON, iconTop = CATALOGUE_ICON_TOP;
    auto shape = [&](RectTransform* r) {
        r->sizeDelta = tile;
        if (RectTransform* icon = ChildRect(r->transform(), 0))
            icon->Place(TOP_LEFT, {(tile.x - iconSide) * 0.5f, -iconTop}, {iconSide, iconSide});
        if (RectTransform* label = ChildRect(r->transform(), 1)) {
            label->Place(TOP_LEFT, {4, -(iconTop + iconSide + 2)}, {tile.x - 8, tile.y - iconTop - iconSide - 4});
            SetFont(label, 22);
        }
    };
    if (RectTransform* t = RectOf(c->template_.Get() ? c->template_->transform() : nullptr)) shape(t);
    for (Transform* content :
         {c->buildContent.Get(), c->toolContent.Get(), c->gunContent.Get(), c->consumeContent.Get()})
        for (int k = 0; content && k < content->childCount(); ++k)
            if (RectTransform* r = ChildRect(content, k)) {
                shape(r);
                r->anchorMin = r->anchorMax = r->pivot = TOP_LEFT;
                r->anchoredPosition = {float(k % columns) * (tile.x + spacing),
                                       -float(k / columns) * (tile.y + spacing)};
            }
}

void InventoryLayout::Arrange(bool shortCanvas, float width, float height) {
    _short = shortCanvas;
    if (!shortCanvas) {
        for (const Kept& k : _tall) {
            RectTransform* r = k.rect.Get();
            if (!r) continue;
            r->anchorMin = k.anchorMin, r->anchorMax = k.anchorMax, r->pivot = k.pivot;
            r->anchoredPosition = k.position, r->sizeDelta = k.size;
            if (k.fontSize) SetFont(r, k.fontSize);
        }
        ArrangeTiles(_tallTile, _tallSpacing, _tallColumns);
        if (ItemCardPlace* place = card.Get()) {
            place->open = _tallOpen, place->closed = _tallClosed;
            // A canvas narrower than 16:9 leaves the gap between the parts narrower than the card.
            // A 4:3 one is tall enough for the card above the parts, under the top row; a 16:10
            // one is not, and the card stands in the gap as the short view's does, narrower and
            // taller, down to above the crate's name.
            const float top = TopOf(sideView.Get()), band = height - TOP_ROW - top;
            const float left = RightOf(sideView.Get()) + COLUMN_GAP, right = LeftOf(bagView.Get(), width) - COLUMN_GAP;
            const Vector2 size = _tallOpen.size;
            const bool above = right - left < size.x && band >= size.y + 2 * COLUMN_GAP;
            if (above) {
                place->open = {BOTTOM_LEFT,
                               {(left + right - size.x) * 0.5f, top + (band - size.y) * 0.5f},
                               size,
                               _tallOpen.nameHeight};
            } else if (right - left < size.x) {
                const float cardHeight = std::max(size.y, top - (height * 0.5f + CRATE_NAME_TOP) - 8);
                place->open = {BOTTOM_LEFT, {left, top - cardHeight}, {right - left, cardHeight}, CARD_NAME_TWO_LINES};
            }
            PlaceCatalogueCard(*place, width);
            if (above && place->coveredTitle) {
                place->catalogue = place->open;  // above the sheet as well: the whole card
                place->coveredTitle = nullptr;
                if (RectTransform* title = sheetTitle.Get()) title->gameObject()->SetActive(true);
            }
            place->Apply();
        }
        return;
    }
    const float top = height - TOP_ROW, band = top - BOTTOM;

    // The backpack on the right: five columns of four rows under a title row for its name only.
    const float bagGridWidth = BAG_COLUMNS * SLOT_STEP - (SLOT_STEP - SLOT);
    const float bagGridHeight = 4 * SLOT_STEP - (SLOT_STEP - SLOT);
    const float bagWidth = bagGridWidth + 2 * BAG_PAD;
    if (RectTransform* r = bagView.Get())
        r->Place(BOTTOM_RIGHT, {-MARGIN, BOTTOM}, {bagWidth, std::min(band, BAG_TITLE_ROW + bagGridHeight + 10)});
    if (RectTransform* r = bagTitle.Get()) {
        r->Place(TOP_LEFT, {20, -6}, {400, 48});
        SetFont(r, 36);
    }
    if (RectTransform* r = bagSlots.Get()) r->Place(TOP_LEFT, {BAG_PAD, -BAG_TITLE_ROW}, {bagGridWidth, bagGridHeight});
    ArrangeSlots(bagSlots.Get(), BAG_COLUMNS, 8);

    // The found items on the left: four columns of three rows, the hint under them and the button
    // that leaves the rest up beside the title.
    const float spoilsGridWidth = SPOILS_COLUMNS * SLOT_STEP - (SLOT_STEP - SLOT);
    const float spoilsGridHeight = 3 * SLOT_STEP - (SLOT_STEP - SLOT);
    const float spoilsHeight = 2 * SPOILS_PAD + spoilsGridHeight + HINT_HEIGHT;
    if (RectTransform* r = sideView.Get())
        r->Place(BOTTOM_LEFT, {MARGIN, BOTTOM}, {SIDE_WIDTH, std::min(band, SIDE_TITLE_ROW + spoilsHeight)});
    if (RectTransform* r = sideTitle.Get()) r->Place(TOP_LEFT, {24, -24}, {180, 60});
    if (RectTransform* r = spoils.Get()) r->Place(TOP_LEFT, {10, -SIDE_TITLE_ROW}, {SIDE_WIDTH - 20, spoilsHeight});
    if (RectTransform* r = spoilsSlots.Get())
        r->Place(TOP_LEFT, {SPOILS_PAD, -SPOILS_PAD}, {spoilsGridWidth, spoilsGridHeight});
    ArrangeSlots(spoilsSlots.Get(), SPOILS_COLUMNS, 8);
    if (RectTransform* r = spoilsHint.Get()) {
        r->Place(TOP_LEFT, {SPOILS_PAD, -(SPOILS_PAD + spoilsGridHeight)}, {spoilsGridWidth, HINT_HEIGHT});
        SetFont(r, 26);
    }
    if (RectTransform* r = spoilsClose.Get()) r->Place(TOP_RIGHT, {0, SIDE_TITLE_ROW - 2}, {280, 104});

    // The card's column between the parts, from the parts' top down to the crate's name.
    if (ItemCardPlace* place = card.Get()) {
        const float left = MARGIN + SIDE_WIDTH + COLUMN_GAP, right = width - MARGIN - bagWidth - COLUMN_GAP;
        const float cardWidth = std::min(CARD_WIDTH, right - left);
        const float cardHeight = top - (height * 0.5f + CRATE_NAME_TOP) - 8;
        place->open = {BOTTOM_LEFT,
                       {left + (right - left - cardWidth) * 0.5f, top - cardHeight},
                       {cardWidth, cardHeight},
                       cardWidth < CARD_WIDTH ? CARD_NAME_TWO_LINES : _tallOpen.nameHeight};
        // With the view closed the card keeps its place under the status chips, but as a strip
        // with the name only: its full height would reach down where the walking thumb rests at
        // mid-height (its ring 110 units round it), and there is no room for it elsewhere between
        // the crosshair and the right thumb's controls. The open view shows the whole card.
        place->closed = {_tallClosed.anchor,
                         _tallClosed.position,
                         {_tallClosed.size.x, 2 * ItemCardPlace::TOP_PAD + _tallClosed.nameHeight},
                         _tallClosed.nameHeight,
                         false};
    }

    // The catalogue over the left part and the card's column, short of the backpack, as tall as the
    // band (covering the found items' part whole); its two rows of tiles need 496 units.
    const float sheetWidth = TILE_COLUMNS * (TILE.x + TILE_SPACING) - TILE_SPACING + 2 * SHEET_PAD;
    const float tabTop = 112, pageTop = tabTop + 104 + 8;
    const float pageHeight = 2 * TILE.y + TILE_SPACING;
    if (RectTransform* r = sheet.Get())
        r->Place(BOTTOM_LEFT, {MARGIN, BOTTOM}, {sheetWidth, std::max(band, pageTop + pageHeight + 16)});
    if (RectTransform* r = sheetTitle.Get()) {
        r->Place(TOP_LEFT, {SHEET_PAD, -24}, {360, 60});
        SetFont(r, 36);
    }
    if (RectTransform* r = sheetClose.Get()) r->Place(TOP_RIGHT, {-16, -4}, {180, 104});
    for (int i = 0; i < 4; ++i) {
        if (RectTransform* r = tabs[i].Get()) {
            r->Place(TOP_LEFT, {SHEET_PAD + float(i) * TAB_STEP, -tabTop}, {TAB_STEP - 8, 104});
            if (RectTransform* caption = ChildRect(r->transform(), 0)) {
                caption->Place(CENTER, {}, {TAB_STEP - 8, 104});
                SetFont(caption, CATALOGUE_TAB_CAPTION);
            }
        }
        if (RectTransform* r = pages[i].Get()) {
            r->Place(TOP_LEFT, {SHEET_PAD, -pageTop}, {sheetWidth - 2 * SHEET_PAD, pageHeight});
            if (RectTransform* content = ChildRect(r->transform(), 0))
                content->Place(TOP_LEFT, {}, {sheetWidth - 2 * SHEET_PAD, pageHeight});
        }
    }
    ArrangeTiles(TILE, TILE_SPACING, TILE_COLUMNS);
    if (ItemCardPlace* place = card.Get()) {
        PlaceCatalogueCard(*place, width);
        place->Apply();
    }
}

void InventoryLayout::PlaceCatalogueCard(ItemCardPlace& place, float width) {
    RectTransform* s = sheet.Get();
    RectTransform* close = sheetClose.Get();
    RectTransform* title = sheetTitle.Get();
    const bool beside =
        !_short && s && LeftOf(bagView.Get(), width) - COLUMN_GAP >= _tallCatalogue.position.x + _tallCatalogue.size.x;
    if (beside || !s || !close) {
        place.catalogue = _tallCatalogue;
        place.coveredTitle = nullptr;
        if (title) title->gameObject()->SetActive(true);
        return;
    }
    // No column is left beside the sheet short of the backpack: while it is open the card is a
    // strip with the name only over its title row, left of its close button, and the title steps
    // aside while a card is there. The sheet stands on its bottom-left corner, the button in its
    // top-right one.
    const float sheetTop = s->anchoredPosition.y + s->sizeDelta.y;
    const float closeLeft = s->sizeDelta.x + close->anchoredPosition.x - close->sizeDelta.x;
    const float closeMiddle = sheetTop + close->anchoredPosition.y - close->sizeDelta.y * 0.5f;
    const float stripHeight = 2 * ItemCardPlace::TOP_PAD + _tallOpen.nameHeight;
    place.catalogue = {BOTTOM_LEFT,
                       {s->anchoredPosition.x + 12, closeMiddle - stripHeight * 0.5f},
                       {closeLeft - 8 - 12, stripHeight},
                       _tallOpen.nameHeight,
                       false};
    place.coveredTitle = title ? title->gameObject() : nullptr;
}

void BuildInventoryLayout(Transform* canvas) {
    Scene* scene = canvas->gameObject()->scene();
    auto* info = scene->FindObjectOfType<game::UIInfo>(true);
    auto* backpack = scene->FindObjectOfType<game::UIBackpack>(true);
    auto* found = scene->FindObjectOfType<game::UISpoilsInfo>(true);
    auto* creative = scene->FindObjectOfType<game::UICreativeInfo>(true);
    if (!info || !info->info1 || !info->info2 || !backpack || !found || !creative) return;
    GameObject* g = GameObject::Create("InventoryLayout", canvas);
    auto* layout = g->AddComponent<InventoryLayout>();
    Transform* bag = info->info1->transform();
    Transform* side = info->info2->transform();
    layout->bagView = RectOf(bag);
    layout->bagTitle = NamedRect(bag, "Title");
    layout->bagSlots = RectOf(backpack->backpackItemsParent.Get());
    layout->sideView = RectOf(side);
    layout->sideTitle = NamedRect(side, "Title");
    layout->spoils = RectOf(found);
    layout->spoilsSlots = RectOf(found->spoilsItemsParent.Get());
    layout->spoilsHint = NamedRect(found->transform(), "Hint");
    layout->spoilsClose = RectOf(found->closeBtn.Get());
    Transform* s = creative->transform();
    layout->sheet = RectOf(s);
    layout->sheetTitle = NamedRect(s, "Title");
    layout->sheetClose = NamedRect(s, "Close");
    Button* tabs[4] = {creative->button1.Get(), creative->button2.Get(), creative->button3.Get(),
                       creative->button4.Get()};
    GameObject* pages[4] = {creative->buildObj.Get(), creative->toolObj.Get(), creative->gunObj.Get(),
                            creative->consumeObj.Get()};
    for (int i = 0; i < 4; ++i) {
        layout->tabs[i] = RectOf(tabs[i]);
        layout->pages[i] = pages[i] ? RectOf(pages[i]->transform()) : nullptr;
    }
    layout->catalogue = creative;
    layout->card = scene->FindObjectOfType<ItemCardPlace>(true);
    layout->KeepTall();
}

}  // namespace content
