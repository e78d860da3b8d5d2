/*
 * Builds four pages of tiles from the item catalogue and turns a press on a tile into an item card
 * and a drag. Start wires the tabs, fills each page through InitItems and opens the first one.
 * SelectPage keeps the visible page and _curItems in step, because SelectItem looks a tile up by
 * its sibling index in that list. A content node must therefore hold nothing ahead of its tiles,
 * and the catalogue lists must keep their order once the tiles exist.
 */
#include "game/inventory/UICreativeInfo.h"

#include <algorithm>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/inventory/DragItem.h"
#include "game/items/ItemManager.h"

namespace game {

namespace {
// Both overloads do nothing for a null target or one without an Image, so callers may pass a
// selection that is still empty.
void Tint(Component* c, Color color) {
    if (Image* image = c ? c->GetComponent<Image>() : nullptr) image->color = color;
}
void Tint(GameObject* g, Color color) {
    if (Image* image = g ? g->GetComponent<Image>() : nullptr) image->color = color;
}
}  // namespace

void UICreativeInfo::Start() {
    // The tabs' actions, once the scene has set the buttons.
    if (Button* b = button1.Get()) b->onClick.AddListener([this] { SelectBuildItem(); });
    if (Button* b = button2.Get()) b->onClick.AddListener([this] { SelectToolItem(); });
    if (Button* b = button3.Get()) b->onClick.AddListener([this] { SelectGunItem(); });
    if (Button* b = button4.Get()) b->onClick.AddListener([this] { SelectConsumeItem(); });
    ItemManager* catalogue = ItemManager::instance.Get();
    if (!catalogue) {
        // A scene without items (a test bed, a menu backdrop): the pages stay empty.
        Log::Info("UICreativeInfo: no item catalogue in this scene; the pages are empty");
        // Static because the page pointers keep its address after this call returns.
        static const Templates none;
        _buildItems = _toolItems = _gunItems = _consumeItems = &none;
        SelectBuildItem();
        return;
    }
    InitItems(_buildItems, catalogue->buildItems, buildContent.Get(), &buildLabel);
    InitItems(_toolItems, catalogue->toolItems, toolContent.Get(), &toolLabel);
    InitItems(_gunItems, catalogue->gunItems, gunContent.Get(), nullptr);  // guns and rounds: no label
    InitItems(_consumeItems, catalogue->consumetems, consumeContent.Get(), &consumeLabel);
    // Must follow the InitItems calls: SelectPage stores the list pointer as it stands now, and
    // before them it would be null, which SelectItem rejects.
    SelectBuildItem();
}

void UICreativeInfo::Enable() { gameObject()->SetActive(!gameObject()->ActiveSelf()); }

void UICreativeInfo::InitItems(const Templates*& field, const Templates& source, Transform* content,
                               const std::string* label) {
    // Keeps the address of the catalogue's own vector, not a copy, so that vector has to outlive
    // its use here.
    field = &source;
    GameObject* tile = template_.Get();
    ENGINE_REQUIRE(tile && content, "UICreativeInfo: a page without its tile template or content node");
    int index = 0;
    for (const Ref<Item>& ref : source) {
        // An empty entry still gets a tile, without a picture; skipping it would shift the sibling
        // index of the tiles after it.
        Item* item = ref.Get();
        GameObject* copy = Instantiate(*tile, content);
        copy->name = TILE_NAME;
        copy->SetActive(true);
        if (auto* r = copy->GetComponent<RectTransform>()) {
            // The max keeps a column setting of 0 from dividing by zero. With 6 columns, index 8
            // lands in column 2, row 1.
            int column = index % std::max(columns, 1), row = index / std::max(columns, 1);
            r->anchorMin = r->anchorMax = r->pivot = Vector2(0, 1);
            // Measured from the parent's top-left corner, where y grows upwards, so lower rows
            // need a negative offset. Tiles 100 units wide with spacing 12 put column 2 at x =
            // 224.
            r->anchoredPosition =
                Vector2(float(column) * (r->sizeDelta.x + spacing), -float(row) * (r->sizeDelta.y + spacing));
        }
        ++index;
        Transform* t = copy->transform();
        if (t->childCount() > 0)
            if (Image* icon = t->GetChild(0)->gameObject()->GetComponent<Image>())
                icon->sprite = item ? item->icon : nullptr;
        if (t->childCount() > 1) {
            GameObject* caption = t->GetChild(1)->gameObject();
            if (label) {
                if (Text* text = caption->GetComponent<Text>()) text->text = *label;
                caption->SetActive(true);
            } else {
                caption->SetActive(false);
            }
        }
    }
}

void UICreativeInfo::SelectPage(Button* tab, GameObject* page, const Templates* items) {
    // Nothing is selected on the first call, so there is nothing to hide. Choosing the open tab
    // again hides its page and shows it once more, which is why the old one is handled before the
    // new one.
    if (Button* old = _curSelectOption.Get()) {
        Tint(old, TAB_UNSELECTED);
        if (GameObject* shown = _curSelectObj.Get()) shown->SetActive(false);
    }
    _curItems = items;
    _curSelectOption = tab;
    Tint(tab, TAB_SELECTED);
    _curSelectObj = page;
    if (page) page->SetActive(true);
}

void UICreativeInfo::OnPointerDown(PointerEventData& eventData) {
    if (Input::touchCount() == 0 || eventData.pointerId < 0) return;
    GameObject* touched = eventData.rawPointerPress.Get();
    // The tile, or its icon or label lying over it.
    if (touched && touched->name != TILE_NAME && touched->transform()->parent())
        if (GameObject* up = touched->transform()->parent()->gameObject(); up->name == TILE_NAME) touched = up;
    if (touched && touched->name == TILE_NAME) SelectItem(touched, eventData.pointerId);
}

void UICreativeInfo::SelectItem(GameObject* tile, int fingerId) {
    // The old tile is reset first, so touching the highlighted tile again leaves it highlighted.
    Tint(_curSelectItem.Get(), TILE_UNSELECTED);
    int index = tile->transform()->GetSiblingIndex();
    _curSelectItem = tile;
    Tint(tile, TILE_SELECTED);
    ENGINE_REQUIRE(_curItems, "UICreativeInfo.SelectItem: no page shown");
    ENGINE_REQUIRE_INDEX(index, _curItems->size(), "UICreativeInfo.SelectItem");
    Item* templateItem = (*_curItems)[size_t(index)].Get();
    // A tile whose template is gone is highlighted, but shows no card and starts no drag.
    if (!templateItem) return;
    templateItem->ShowInfo();
    DragItem::StartDrag(templateItem, DragItem::CREATIVE_TAG, index, fingerId);
}

}  // namespace game
