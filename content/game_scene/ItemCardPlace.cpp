#include "content/game_scene/ItemCardPlace.h"

#include "game/ui/UIInfo.h"

namespace content {

void ItemCardPlace::Apply() {
    engine::RectTransform* r = card.Get();
    if (!r) return;
    const Place& p = game::UIInfo::IsShown() ? open : closed;
    r->anchorMin = r->anchorMax = r->pivot = p.anchor;
    r->anchoredPosition = p.position;
}

}  // namespace content
