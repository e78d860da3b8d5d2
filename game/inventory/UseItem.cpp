#include "game/inventory/UseItem.h"

#include "game/inventory/UISpoilsInfo.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIWait.h"

namespace game {

void UseItem::Show() {
    if (isUse) {
        UISpoilsInfo::Show(this);
        UIInfo::SetInfoState(true);
        return;
    }
    Ref<UseItem> self(this);
    UIWait::Show(waitTime, [self] {
        if (UseItem* c = self.Get()) UIHint::Show3(c);
    }, searchingText);
}

void UseItem::GetItem() { ++_getItemCalls; }

}  // namespace game
