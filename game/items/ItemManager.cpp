/*
 * Builds the name maps of the catalogue from the configured template arrays when the scene starts.
 * Awake publishes the instance, empties the list of placed pieces and then fills the four maps
 * through Fill, which logs bad entries and carries on.
 */
#include "game/items/ItemManager.h"

namespace game {

void ItemManager::Awake() {
    instance = this;
    buildItemList.clear();
    InitBuildItems();
    InitToolItems();
    InitGunItems();
    InitConsumeItems();
}

void ItemManager::InitBuildItems() { Fill(buildItemsDic, buildItems, "building"); }
void ItemManager::InitToolItems() { Fill(toolItemsDic, toolItems, "tool"); }

void ItemManager::InitGunItems() {
    // The pools hold effects of the previous scene, which went with it.
    if (clearGunEffectPools) clearGunEffectPools();
    Fill(gunItemsDic, gunItems, "gun");
}

void ItemManager::InitConsumeItems() { Fill(consumeItemsDic, consumetems, "consumable"); }

void ItemManager::Fill(ItemDictionary& dic, const std::vector<Ref<Item>>& items, const char* category) {
    // Cleared first, so filling again leaves no templates from an earlier run.
    dic.Clear();
    for (const Ref<Item>& ref : items) {
        Item* item = ref.Get();
        if (!item) {
            Log::Error(std::string("ItemManager: an empty entry in the ") + category + " templates");
            continue;
        }
        const std::string& key = item->gameObject()->name;
        // The first template of a name wins; the later one stays in the array but cannot be found
        // by name.
        if (!dic.TryAdd(key, item))
            Log::Error(std::string("ItemManager: two ") + category + " templates are named '" + key +
                       "'; the later one is left out of the map");
    }
}

}  // namespace game
