#include "game/items/Item.h"

#include "game/ui/UIItemInfo.h"

namespace game {

void Item::StartBuildItem(Vector3) {}
void Item::StopBuildItem() {}
void Item::FireBtnEvent() {}
void Item::SelectItem(Transform*) {}

void Item::ShowInfo() { UIItemInfo::ShowInfo1(itemName, itemDescribe); }

void Item::HiddenItem() { gameObject()->SetActive(false); }

void Item::Destroy() { engine::Destroy(gameObject()); }

Component* Item::CloneComponent() const {
    // Templates are inactive themselves, so the clone starts inactive and runs no hooks; deactivating
    // again covers a template that is hidden only through its parent.
    GameObject* copy = Instantiate(*gameObject());
    copy->SetActive(false);
    copy->name = gameObject()->name;
    return engine::detail::ComponentAt(*copy, engine::detail::ComponentIndex(*this));
}

Item* Item::InstantiateItem() { return CloneInactive<Item>(); }

}  // namespace game
