#include "content/game_scene/Loot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/UiKit.h"
#include "content/game_scene/ItemCardPlace.h"
#include "engine/gui/Sprite.h"
#include "game/inventory/CreativeToggle.h"
#include "game/inventory/DragItem.h"
#include "game/inventory/SlotFlight.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/inventory/UseItem.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

constexpr float SLOT = 128, GAP = 8;  // canvas units
const Color SHEET(PANEL.r, PANEL.g, PANEL.b, 1);

// A rounded square: `fill` inside a `rim` border of `border` pixels, clear corners.
SpritePtr RoundedBox(const std::string& name, int size, int border, Color fill, Color rim) {
    std::vector<uint8_t> px(size_t(size * size * 4));
    const float r = size * 0.16f, half = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = std::max(std::fabs(x + 0.5f - half) - (half - r), 0.0f);
            float dy = std::max(std::fabs(y + 0.5f - half) - (half - r), 0.0f);
            float d = r - std::sqrt(dx * dx + dy * dy);  // pixels inside the rounded edge
            float inside = std::clamp(d + 0.5f, 0.0f, 1.0f);
            Color c = d < float(border) ? rim : fill;
            uint8_t* p = &px[size_t((y * size + x) * 4)];
            p[0] = uint8_t(std::lround(c.r * 255)), p[1] = uint8_t(std::lround(c.g * 255)),
            p[2] = uint8_t(std::lround(c.b * 255));
            p[3] = uint8_t(std::lround(c.a * inside * 255));
        }
    return Sprite::Create(name, size, size, std::move(px));
}

const SpritePtr& SlotSprite() {
    static SpritePtr s =
        RoundedBox("loot_slot", 64, 3, Color(0.16f, 0.19f, 0.22f, 0.92f), Color(0.62f, 0.68f, 0.72f, 1));
    return s;
}
const SpritePtr& EmptySprite() {
    static SpritePtr s = Sprite::Create("loot_empty", 1, 1, {0, 0, 0, 0});
    return s;
}
const SpritePtr& FrameSprite() {
    static SpritePtr s = RoundedBox("loot_hover", 64, 5, Color(0, 0, 0, 0), Color(1.0f, 0.82f, 0.25f, 1));
    return s;
}

// One slot box at `position` (top-left anchored): box image, icon (child 0, named `slotName`),
// count label (child 1) in the lower right corner.
void SlotBox(Transform* parent, int index, Vector2 position, const char* slotName) {
    Image* box = Panel("Slot" + std::to_string(index), parent, TOP_LEFT, position, {SLOT, SLOT}, Color(1, 1, 1, 1));
    box->sprite = SlotSprite();
    Image* icon = Panel(slotName, box->transform(), CENTER, {}, {SLOT - 24, SLOT - 24}, Color(1, 1, 1, 1));
    icon->sprite = EmptySprite();
    Text* count =
        Label("Count", box->transform(), BOTTOM_RIGHT, {-8, 4}, {SLOT - 16, 40}, "", 30, TextAnchor::LowerRight);
    count->bold = true;
    count->raycastTarget = false;
    count->gameObject()->SetActive(false);
}

}  // namespace

void BuildSpoils(Transform* parent) {
    // Under the view's 112-unit title row: three rows of slots and the hint line below them.
    Image* panel = Panel("UISpoilsInfo", parent, TOP_LEFT, {20, -118}, {560, 480}, Color(0, 0, 0, 0.25f));
    auto* spoils = panel->gameObject()->AddComponent<game::UISpoilsInfo>();
    RectTransform* slots =
        Element("Slots", panel->transform(), TOP_LEFT, {12, -12}, {4 * SLOT + 3 * GAP, 3 * SLOT + 2 * GAP});
    for (int i = 0; i < game::UseItem::CAPACITY; ++i)
        SlotBox(slots->transform(), i, {float(i % 4) * (SLOT + GAP), -float(i / 4) * (SLOT + GAP)},
                game::UISpoilsInfo::SLOT_NAME);
    spoils->spoilsItemsParent = slots->transform();
    spoils->nullBox = EmptySprite();
    Label("Hint", panel->transform(), TOP_LEFT, {12, -418}, {536, 50}, "Drag what you want into the backpack", 28,
          TextAnchor::MiddleLeft, TEXT_DIM)
        ->raycastTarget = false;
    // Up in the view's title row, beside its title; 104 units tall, a thumb's size.
    spoils->closeBtn =
        TextButton("Close", panel->transform(), TOP_RIGHT, {0, 114}, {280, 104}, "Leave the rest", BUTTON_QUIET);
    // A size under the buttons' 40, so the caption keeps a margin inside its button.
    if (Text* caption = spoils->closeBtn->transform()->GetChild(0)->gameObject()->GetComponent<Text>())
        caption->fontSize = CROWDED_CAPTION;
    panel->gameObject()->SetActive(false);
}

void BuildDragAndCatalogue(Transform* canvas) {
    // The creative catalogue: four tabs over a page of tiles, closed until its button or key. It
    // covers the inventory view's left part whole, as tall as the view, and stops short of the gap
    // where the item card stands beside it, so the backpack on the right stays open to drops and
    // the card of a touched tile stays in view. Six tiles a row: every page fits in two rows. The
    // sheet is opaque: the found items it covers would read through it as clutter.
    const Vector2 tileSize = CATALOGUE_TILE;
    const float pad = CATALOGUE_PAD, tabStep = CATALOGUE_TAB_STEP;
    const float pageWidth = CATALOGUE_COLUMNS * (tileSize.x + CATALOGUE_SPACING) - CATALOGUE_SPACING;
    Image* sheet = Panel("UICreativeInfo", canvas, {0, 0}, {32, 146}, {pageWidth + 2 * pad, 650}, SHEET);
    auto* creative = sheet->gameObject()->AddComponent<game::UICreativeInfo>();
    Transform* s = sheet->transform();
    Label("Title", s, TOP_LEFT, {pad, -26}, {360, 60}, "Catalogue", 40, TextAnchor::MiddleLeft)->bold = true;
    const char* tabNames[4] = {"Building", "Tools", "Guns", "Supplies"};
    Ref<Button>* tabs[4] = {&creative->button1, &creative->button2, &creative->button3, &creative->button4};
    Ref<GameObject>* pages[4] = {&creative->buildObj, &creative->toolObj, &creative->gunObj, &creative->consumeObj};
    Ref<Transform>* contents[4] = {&creative->buildContent, &creative->toolContent, &creative->gunContent,
                                   &creative->consumeContent};
    for (int i = 0; i < 4; ++i) {
        Button* tab = TextButton(std::string("Tab") + tabNames[i], s, TOP_LEFT, {pad + float(i) * tabStep, -118},
                                 {tabStep - 8, 104}, tabNames[i]);
        tab->GetComponent<Image>()->color = game::UICreativeInfo::TAB_UNSELECTED;
        if (Text* caption = tab->transform()->GetChild(0)->gameObject()->GetComponent<Text>())
            caption->fontSize = CATALOGUE_TAB_CAPTION;
        *tabs[i] = tab;
        RectTransform* page = Element(std::string("Page") + tabNames[i], s, TOP_LEFT, {pad, -234}, {pageWidth, 400});
        RectTransform* content = Element("Content", page->transform(), TOP_LEFT, {}, {pageWidth, 400});
        *pages[i] = page->gameObject();
        *contents[i] = content->transform();
        page->gameObject()->SetActive(false);
    }
    // The tile: highlighted through its own image; the icon and the label let touches through to it.
    Image* tile = Panel("Tile", s, TOP_LEFT, {}, tileSize, Color(1, 1, 1, 1));
    tile->sprite = SlotSprite();
    Image* icon =
        Panel("Icon", tile->transform(), TOP_LEFT, {(tileSize.x - CATALOGUE_ICON) * 0.5f, -CATALOGUE_ICON_TOP},
              {CATALOGUE_ICON, CATALOGUE_ICON}, Color(1, 1, 1, 1));
    icon->raycastTarget = false;
    const float labelTop = CATALOGUE_ICON_TOP + CATALOGUE_ICON + 2;
    Label("Label", tile->transform(), TOP_LEFT, {4, -labelTop}, {tileSize.x - 8, tileSize.y - labelTop - 2}, "", 22,
          TextAnchor::MiddleCenter, TEXT_DIM)
        ->raycastTarget = false;
    tile->gameObject()->SetActive(false);
    creative->template_ = tile->gameObject();
    creative->columns = CATALOGUE_COLUMNS;
    creative->spacing = CATALOGUE_SPACING;
    Button* close = TextButton("Close", s, TOP_RIGHT, {-24, -4}, {180, 104}, "Close", BUTTON_QUIET);
    close->onClick.AddListener([creative] { creative->Enable(); });
    sheet->gameObject()->SetActive(false);
    // Above the inventory view, under the item card and the dialogs: a toast or a question asked
    // while the catalogue is open shows over it, and the card of a touched tile beside it.
    if (Transform* card = canvas->Find("UIItemInfo")) {
        s->SetSiblingIndex(card->GetSiblingIndex());
        if (auto* place = card->gameObject()->GetComponent<ItemCardPlace>()) {
            place->catalogueSheet = sheet->gameObject();
            // Level with the sheet's top in the column right of it, as wide as a 16:9 canvas leaves
            // short of the backpack.
            const float left = 32 + pageWidth + 2 * pad + 12, height = place->open.size.y;
            place->catalogue = {{0, 0}, {left, 146 + 650 - height}, {CATALOGUE_CARD_WIDTH, height}};
        }
    }

    // Shown with the inventory view, whose backpack takes its tiles: at the quick bar's right end
    // (the bar's left edge 160 units in, 1030 long), below the view and clear of the top row on
    // every landscape screen, a small phone's 1451-unit canvas included.
    Transform* view = canvas->Find("UIInfo");
    Button* open = TextButton("CatalogueButton", view ? view : canvas, {0, 0}, {160 + 1030 + 16, 16}, {230, 104},
                              "Catalogue", BUTTON_QUIET);
    // The toggle itself stays active with the canvas, so the key works while the view is closed.
    auto* toggle =
        Element("CatalogueToggle", canvas, CENTER, {}, {})->gameObject()->AddComponent<game::CreativeToggle>();
    toggle->panel = creative;
    toggle->button = open;

    // The drag icon floats above the finger over every panel; a frame marks the slot beneath.
    Image* frame = Panel("DropFrame", canvas, CENTER, {}, {SLOT + 12, SLOT + 12}, Color(1, 1, 1, 1));
    frame->sprite = FrameSprite();
    frame->raycastTarget = false;
    frame->gameObject()->SetActive(false);
    // A swap's displaced item glides back to where the drag began.
    Image* flyer = Panel("SwapFlight", canvas, CENTER, {}, {SLOT - 24, SLOT - 24}, Color(1, 1, 1, 1));
    flyer->raycastTarget = false;
    auto* flight = flyer->gameObject()->AddComponent<game::SlotFlight>();
    flight->parentRect = canvas->gameObject()->GetComponent<RectTransform>();
    Image* dragIcon = Panel("DragItem", canvas, CENTER, {}, {SLOT, SLOT}, Color(1, 1, 1, 0.9f));
    dragIcon->raycastTarget = false;
    auto* drag = dragIcon->gameObject()->AddComponent<game::DragItem>();
    drag->parentRect = canvas->gameObject()->GetComponent<RectTransform>();
    drag->selfRect = dragIcon->rectTransform();
    drag->hoverFrame = frame->rectTransform();
    drag->fingerLift = 110;
    drag->swapFlight = flight;
}

}  // namespace content
