#include "game/inventory/UseItem.h"

#include <algorithm>

#include "game/enemies/Trap.h"
#include "game/inventory/SlotBoxes.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/items/ItemManager.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIWait.h"

namespace game {

namespace {
// Stack sizes of drawn items, lower bound included, upper excluded.
constexpr int TRAP_MIN = 1, TRAP_END = 4;
constexpr int PIECE_MIN = 5, PIECE_END = 20;
constexpr int AMMO_MIN = 200, AMMO_END = 501;
constexpr int FOOD_MIN = 2, FOOD_END = 5;

const std::vector<Ref<Item>>* CatalogueOf(const ItemManager& m, ItemType type) {
    switch (type) {
        case ItemType::Build: return &m.buildItems;
        case ItemType::Tool: return &m.toolItems;
        case ItemType::Gun:
        case ItemType::Bullet: return &m.gunItems;  // guns and their ammunition are one pool
        case ItemType::Consume: return &m.consumetems;
    }
    return nullptr;
}
}  // namespace

void UseItem::Awake() {
    if (!_items) _items = std::make_shared<Items>();
}

bool UseItem::Emptied() const {
    if (!isUse) return false;
    for (const Ref<Item>& slot : *_items)
        if (slot) return false;
    return true;
}

void UseItem::Update() {
    const bool signal = !Emptied();
    for (const Ref<ParticleSystem>& ref : signals) {
        ParticleSystem* p = ref.Get();
        if (!p || p->IsEmitting() == signal) continue;
        if (signal) p->Play();
        else p->Stop();  // the puffs in the air drift away over their lives
    }
}

void UseItem::Init() {
    // Re-armed while its spoils are on show: the panel closes as if the player had looked away,
    // which destroys the leftovers they were looking at. Leftovers of an earlier opening that no
    // panel shows any more were seen and left too; they go now rather than linger unreferenced.
    if (UISpoilsInfo::IsShowing(_items)) UISpoilsInfo::Close();
    DesTroy();
    _items = std::make_shared<Items>();
    isUse = false;
}

void UseItem::Show() {
    if (isUse) {
        UISpoilsInfo::Push(_items);
        UISpoilsInfo::Show(this);
        UIInfo::SetInfoState(true);
        return;
    }
    Ref<UseItem> self(this);
    UIWait::Show(
        waitTime,
        [self] {
            if (UseItem* c = self.Get()) UIHint::Show3(c);
        },
        searchingText);
}

void UseItem::Use() {
    targetCount = Random::Range(minCount, maxCount);
    isUse = true;
}

Item* UseItem::Draw() {
    ItemManager* catalogue = ItemManager::instance.Get();
    ENGINE_REQUIRE(catalogue, "UseItem.GetItem: no item catalogue in this scene", nullptr);
    ItemType category = itemType[size_t(Random::Range(0, int(itemType.size())))];
    const std::vector<Ref<Item>>* pool = CatalogueOf(*catalogue, category);
    ENGINE_REQUIRE(pool && !pool->empty(), "UseItem.GetItem: '" + itemName + "' draws from an empty category", nullptr);
    Item* templateItem = (*pool)[size_t(Random::Range(0, int(pool->size())))].Get();
    ENGINE_REQUIRE(templateItem, "UseItem.GetItem: a catalogue entry is gone", nullptr);
    Item* copy = templateItem->InstantiateItem();
    if (int* count = SlotBoxes::StackCount(*copy)) {
        switch (copy->itemType) {
            case ItemType::Build:
                *count = copy->GetComponent<Trap>() ? Random::Range(TRAP_MIN, TRAP_END)
                                                    : Random::Range(PIECE_MIN, PIECE_END);
                break;
            case ItemType::Bullet: *count = Random::Range(AMMO_MIN, AMMO_END); break;
            case ItemType::Consume: *count = Random::Range(FOOD_MIN, FOOD_END); break;
            default: break;
        }
    }
    return copy;
}

void UseItem::GetItem() {
    // The container holds twelve; a count range set beyond that (the bonus included) gives twelve.
    int count = std::clamp(targetCount, 0, CAPACITY);
    if (count > 0 && itemType.empty()) {
        Log::Info("UseItem: '" + itemName + "' lists no category to draw from");
        count = 0;
    }
    for (int i = 0; i < count; ++i) {
        Item* drawn = Draw();
        if (!drawn) break;
        (*_items)[size_t(i)] = drawn;
    }
    UISpoilsInfo::Push(_items);
}

void UseItem::DesTroy() {
    for (Ref<Item>& slot : *_items) {
        if (Item* item = slot.Get()) item->Destroy();
        slot.Reset();
    }
}

}  // namespace game
