#include "content/game_scene/ItemCardPlace.h"

#include <algorithm>

#include "game/ui/UIInfo.h"

namespace content {

using namespace engine;

void ItemCardPlace::Apply() {
    RectTransform* r = card.Get();
    if (!r) return;
    GameObject* sheet = catalogueSheet.Get();
    const bool overSheet = sheet && sheet->ActiveInHierarchy();
    const Place& p = overSheet ? catalogue : game::UIInfo::IsShown() ? open : closed;
    if (GameObject* title = coveredTitle.Get()) {
        const bool show = !(overSheet && r->gameObject()->ActiveSelf());
        if (title->ActiveSelf() != show) title->SetActive(show);
    }
    r->anchorMin = r->anchorMax = r->pivot = p.anchor;
    r->anchoredPosition = p.position;
    r->sizeDelta = p.size;
    Transform* t = r->transform();
    if (t->childCount() < 2) return;
    const float width = p.size.x - 2 * PAD, descriptionTop = TOP_PAD + p.nameHeight + NAME_GAP;
    if (auto* name = t->GetChild(0)->gameObject()->GetComponent<RectTransform>())
        name->Place({0, 1}, {PAD, -TOP_PAD}, {width, p.nameHeight});
    GameObject* description = t->GetChild(1)->gameObject();
    if (description->ActiveSelf() != p.description) description->SetActive(p.description);
    if (auto* box = description->GetComponent<RectTransform>())
        box->Place({0, 1}, {PAD, -descriptionTop}, {width, std::max(p.size.y - descriptionTop - TOP_PAD, 0.0f)});
}

}  // namespace content
