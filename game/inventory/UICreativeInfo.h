// The creative catalogue: every item template of the game on four tabbed pages (building pieces,
// tools, guns with their ammunition, consumables). Touching a tile shows the item's card and starts
// a drag; an empty backpack slot receives a new copy, and the catalogue never runs out.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/PointerHandlers.h"
#include "game/core/UIBase.h"
#include "game/items/Item.h"

namespace game {

class UICreativeInfo final : public UIBase, public IPointerDownHandler {
    ENGINE_COMPONENT(UICreativeInfo)
public:
    static constexpr const char* TILE_NAME = "CreativeTile";  // carried by every tile
    static constexpr Color TAB_SELECTED{0.4f, 0.5f, 0.4f, 1};
    static constexpr Color TAB_UNSELECTED{0.4f, 0.5f, 0.6f, 1};
    static constexpr Color TILE_SELECTED{0, 0, 1, 1};
    static constexpr Color TILE_UNSELECTED{1, 1, 1, 1};

    static inline Ref<UICreativeInfo> _instance;

    void Init() override { _instance = this; }
    // Toggles the catalogue between shown and hidden.
    void Enable() override;
    void Disable() override {}

    void OnPointerDown(PointerEventData& eventData) override;

    // Scene references --------------------------------------------------------------------------
    Ref<GameObject> template_;  // the tile copied for every template (a C++ keyword as a plain name)
    Ref<Button> button1, button2, button3, button4;                        // tabs: pieces, tools, guns, consumables
    Ref<GameObject> buildObj, toolObj, gunObj, consumeObj;                 // the pages
    Ref<Transform> buildContent, toolContent, gunContent, consumeContent;  // their tiles' parents
    int columns = 6;     // tiles per row; rows go down from the page node's top-left corner
    float spacing = 12;  // canvas units between tiles
    std::string buildLabel = "Piece", toolLabel = "Tool", consumeLabel = "Supply";

    // Read-outs ---------------------------------------------------------------------------------
    GameObject* shownPage() const { return _curSelectObj.Get(); }
    Button* selectedTab() const { return _curSelectOption.Get(); }
    GameObject* highlightedTile() const { return _curSelectItem.Get(); }

protected:
    void Start() override;

private:
    using Templates = std::vector<Ref<Item>>;
    void InitItems(const Templates*& field, const Templates& source, Transform* content, const std::string* label);
    void SelectPage(Button* tab, GameObject* page, const Templates* items);
    void SelectBuildItem() { SelectPage(button1.Get(), buildObj.Get(), _buildItems); }
    void SelectToolItem() { SelectPage(button2.Get(), toolObj.Get(), _toolItems); }
    void SelectGunItem() { SelectPage(button3.Get(), gunObj.Get(), _gunItems); }
    void SelectConsumeItem() { SelectPage(button4.Get(), consumeObj.Get(), _consumeItems); }
    void SelectItem(GameObject* tile, int fingerId);

    const Templates* _curItems = nullptr;
    const Templates* _buildItems = nullptr;
    const Templates* _toolItems = nullptr;
    const Templates* _gunItems = nullptr;
    const Templates* _consumeItems = nullptr;
    Ref<Button> _curSelectOption;
    Ref<GameObject> _curSelectObj;
    Ref<GameObject> _curSelectItem;
};

}  // namespace game
