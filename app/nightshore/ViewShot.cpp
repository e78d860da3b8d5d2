/*
 * Switches the info view on in the active scene, then enables the catalogue alone or fills the
 * spoils panel and shows a gun's card.
 */
#include "app/nightshore/ViewShot.h"

#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/inventory/UseItem.h"
#include "game/items/ItemManager.h"
#include "game/ui/UIInfo.h"

namespace nightshore {

void OpenViewForShots(const std::string& which) {
    engine::Scene* scene = engine::App::ActiveScene();
    if (!scene) return;
    game::UIInfo::SetInfoState(true);
    // Any other string, a misspelt one included, takes the spoils path below.
    if (which == "catalogue") {
        if (game::UICreativeInfo* c = game::UICreativeInfo::_instance.Get()) c->Enable();
        return;
    }
    if (auto* crate = scene->FindObjectOfType<game::UseItem>()) {
        crate->targetCount = 8;
        crate->isUse = true;
        crate->GetItem();
        game::UISpoilsInfo::Show(crate);
    } else {
        game::UISpoilsInfo::Show(nullptr);
    }
    // Index 8 is the ninth entry, so with eight guns or fewer no card is shown.
    if (game::ItemManager* items = game::ItemManager::instance.Get(); items && items->gunItems.size() > 8)
        items->gunItems[8]->ShowInfo();
}

}  // namespace nightshore
