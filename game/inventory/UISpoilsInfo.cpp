#include "game/inventory/UISpoilsInfo.h"

#include "game/inventory/UseItem.h"

namespace game {

void UISpoilsInfo::Show(UseItem* container) {
    UISpoilsInfo* p = Registered("Show");
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->_curUseItem = container;
}

void UISpoilsInfo::Close() {
    UISpoilsInfo* p = Registered("Close");
    if (!p) return;
    p->gameObject()->SetActive(false);
    if (UseItem* c = p->_curUseItem.Get()) c->gameObject()->SetActive(false);
}

}  // namespace game
