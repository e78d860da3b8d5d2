// The scene's item catalogue: a template for every kind of item in four categories, each as an array
// (scene configuration, in a fixed order other code relies on) and as a map by the template's object
// name, plus the list of building pieces placed in the world. Ammunition templates sit with the guns.
// The catalogue owns neither the templates (scene objects) nor the placed pieces; it only refers to
// them, and a placed piece removes itself from the list when it is destroyed.
#pragma once

#include <vector>

#include "game/core/Engine.h"
#include "game/items/Item.h"
#include "game/items/ItemDictionary.h"

namespace game {

class BuildItem;

class ItemManager final : public Component {
    ENGINE_COMPONENT(ItemManager)
public:
    static inline Ref<ItemManager> instance;  // the catalogue of the running scene

    // Empties the hit-effect pools that every gun shares and that outlive a scene. Installed by the
    // guns when they create those pools, so it is set exactly when the pools exist; the catalogue
    // calls it at every scene start, before the first shot of the new scene.
    static inline void (*clearGunEffectPools)() = nullptr;

    std::vector<Ref<Item>> buildItems;  // building-piece templates (traps included)
    ItemDictionary buildItemsDic;
    std::vector<Ref<Item>> toolItems;  // tool templates
    ItemDictionary toolItemsDic;
    std::vector<Ref<Item>> gunItems;  // gun templates and the ammunition (BulletItem) templates
    ItemDictionary gunItemsDic;
    std::vector<Ref<Item>> consumetems;  // consumable templates
    ItemDictionary consumeItemsDic;
    std::vector<Ref<BuildItem>> buildItemList;  // pieces placed in the world, in placing order

protected:
    void Awake() override;

private:
    void InitBuildItems();
    void InitToolItems();
    void InitGunItems();
    void InitConsumeItems();
    // A fresh map of `items` under their object names, in array order; a duplicate name is logged
    // and left out.
    static void Fill(ItemDictionary& dic, const std::vector<Ref<Item>>& items, const char* category);
};

}  // namespace game
