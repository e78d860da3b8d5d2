/*
 * Finds the parts of a slot box by child order and writes an item's picture and count to them.
 * Drawing on a missing box, child or component does nothing, so callers can pass on the result of
 * Box unchecked. Show leaves the label to ShowCountOf, which asks StackCount whether the item has
 * a number at all.
 */
#include "game/inventory/SlotBoxes.h"

#include "game/items/BuildItem.h"
#include "game/items/BulletItem.h"
#include "game/items/ConsumeItem.h"

namespace game {

namespace {
Image* BoxImage(GameObject* box) { return box ? box->GetComponent<Image>() : nullptr; }
GameObject* Child(GameObject* box, int index) {
    // `index` must not be negative; the calls here pass 0 for the icon and 1 for the label.
    if (!box || index >= box->transform()->childCount()) return nullptr;
    return box->transform()->GetChild(index)->gameObject();
}
Text* CountLabel(GameObject* box) {
    GameObject* label = Child(box, 1);
    return label ? label->GetComponent<Text>() : nullptr;
}
}  // namespace

GameObject* SlotBoxes::Box(Transform* parent, int index) {
    ENGINE_REQUIRE(parent, "SlotBoxes::Box: no slot parent", nullptr);
    ENGINE_REQUIRE_INDEX(index, parent->childCount(), "SlotBoxes::Box under '" + parent->gameObject()->name + "'",
                         nullptr);
    return parent->GetChild(index)->gameObject();
}

void SlotBoxes::Tint(GameObject* box, Color color) {
    if (Image* image = BoxImage(box)) image->color = color;
}

void SlotBoxes::Show(GameObject* box, Item* item, const SpritePtr& empty) {
    if (GameObject* icon = Child(box, 0))
        if (Image* image = icon->GetComponent<Image>()) image->sprite = item ? item->icon : empty;
    if (item) ShowCountOf(box, *item);
    else HideCount(box);
}

void SlotBoxes::ShowCount(GameObject* box, int count) {
    if (Text* label = CountLabel(box)) {
        label->text = std::to_string(count);
        label->gameObject()->SetActive(true);
    }
}

void SlotBoxes::HideCount(GameObject* box) {
    if (Text* label = CountLabel(box)) label->gameObject()->SetActive(false);
}

// The pointer leads into the item itself, so writing through it changes the stack, as
// UIBackpack::Use does, and it is good only while the item lives. An item whose class does not
// match its itemType counts as having no stack.
int* SlotBoxes::StackCount(Item& item) {
    switch (item.itemType) {
        case ItemType::Bullet:
            if (auto* b = dynamic_cast<BulletItem*>(&item)) return &b->curCount;
            return nullptr;
        case ItemType::Build:
            if (auto* b = dynamic_cast<BuildItem*>(&item)) return &b->curCount;
            return nullptr;
        case ItemType::Consume:
            if (auto* c = dynamic_cast<ConsumeItem*>(&item)) return &c->curCount;
            return nullptr;
        default: return nullptr;
    }
}

void SlotBoxes::ShowCountOf(GameObject* box, Item& item) {
    if (int* count = StackCount(item)) ShowCount(box, *count);
    else HideCount(box);
}

// Goes by sibling order alone: an icon in the third box gives 2. Callers must still compare the
// result with their panel's slot count.
int SlotBoxes::IndexOfIcon(const GameObject* icon) {
    if (!icon) return -1;
    Transform* box = icon->transform()->parent();
    return box ? box->GetSiblingIndex() : -1;
}

}  // namespace game
