/*
 * SetInfoState switches the panel object and both parts together, and only closing goes on to the
 * spoils panel; IsShown reads the panel object alone, giving false without a view.
 */
#include "game/ui/UIInfo.h"

#include "game/inventory/UISpoilsInfo.h"

namespace game {

void UIInfo::SetInfoState(bool on) {
    UIInfo* p = _instance.Get();
    if (!p) {
        Log::Error("UIInfo.SetInfoState: no inventory view in this scene");
        return;
    }
    p->gameObject()->SetActive(on);
    if (GameObject* g = p->info1.Get()) g->SetActive(on);
    if (GameObject* g = p->info2.Get()) g->SetActive(on);
    if (!on) UISpoilsInfo::Close();
}

bool UIInfo::IsShown() {
    UIInfo* p = _instance.Get();
    return p && p->gameObject()->ActiveSelf();
}

}  // namespace game
