/*
 * Places the item card afresh each frame from the state that holds then. Apply picks a place,
 * writes the card's rectangle, then lays out the children by index: name 0, description 1, cross
 * 2. The description's height comes from TextHeight, which keeps its last result so that unchanged
 * text is not wrapped again. Wait runs only when the waiting state flips, and stops the drawing
 * without deactivating the card.
 */
#include "content/game_scene/ItemCardPlace.h"

#include <algorithm>

#include "engine/gui/Canvas.h"
#include "engine/render/Font.h"
#include "game/ui/UIInfo.h"

namespace content {

using namespace engine;

void ItemCardPlace::Apply() {
    RectTransform* r = card.Get();
    if (!r) return;
    GameObject* sheet = catalogueSheet.Get();
    const bool overSheet = sheet && sheet->ActiveInHierarchy();
    const bool viewShown = game::UIInfo::IsShown();
    // The sheet wins over the view: with both shown, the card takes the catalogue place.
    const Place& p = overSheet ? catalogue : viewShown ? open : closed;
    const game::UIStartHint* hint = startHint.Get();
    const bool wait = !overSheet && !viewShown && hint && hint->inView();
    if (wait != _waiting) Wait(wait);
    if (GameObject* title = coveredTitle.Get()) {
        const bool show = !(overSheet && r->gameObject()->ActiveSelf());
        if (title->ActiveSelf() != show) title->SetActive(show);
    }
    // The whole place is written first on every call, so the shrinking below starts from the
    // place's own size and does not add up from frame to frame.
    r->anchorMin = r->anchorMax = r->pivot = p.anchor;
    r->anchoredPosition = p.position;
    r->sizeDelta = p.size;
    Transform* t = r->transform();
    if (t->childCount() < 2) return;
    const float width = p.size.x - 2 * PAD, descriptionTop = TOP_PAD + p.nameHeight + NAME_GAP;
    const bool cross = t->childCount() > 2;
    if (auto* name = t->GetChild(0)->gameObject()->GetComponent<RectTransform>())
        name->Place({0, 1}, {PAD, -TOP_PAD}, {width - (cross ? CLOSE_WIDTH : 0), p.nameHeight});
    if (cross)
        if (auto* box = t->GetChild(2)->gameObject()->GetComponent<RectTransform>())
            box->Place({1, 1}, {-PAD * 0.5f, -TOP_PAD}, {CLOSE_WIDTH, std::min(p.nameHeight, 50.0f)});
    GameObject* description = t->GetChild(1)->gameObject();
    if (description->ActiveSelf() != p.description) description->SetActive(p.description);
    float boxHeight = std::max(p.size.y - descriptionTop - TOP_PAD, 0.0f);
    if (p.description) {
        // As tall as the description's lines, never taller than the place: the pivot is the
        // anchor, so moving the card by the height it gives up keeps its top edge still.
        if (const Text* text = description->GetComponent<Text>()) {
            const float fit = std::min(TextHeight(*text, width), boxHeight);
            // With a name 50 high the description starts at 10 + 50 + 4 = 64, so 100 units of text
            // make a card of 174. Without text the gap goes too, leaving 70.
            const float height = fit > 0 ? descriptionTop + fit + TOP_PAD : 2 * TOP_PAD + p.nameHeight;
            r->sizeDelta.y = std::min(p.size.y, height);
            // A place 400 high anchored at the bottom (y 0) whose card shrinks to 174 moves up by
            // 226; anchored at the top (y 1) it does not move.
            r->anchoredPosition.y += (1 - p.anchor.y) * (p.size.y - r->sizeDelta.y);
            boxHeight = fit;
        }
    }
    if (auto* box = description->GetComponent<RectTransform>())
        box->Place({0, 1}, {PAD, -descriptionTop}, {width, boxHeight});
}

void ItemCardPlace::Wait(bool waiting) {
    _waiting = waiting;
    // Gathered once, inactive children included; while the card is unset the list stays empty and
    // the next switch tries again.
    if (_graphics.empty())
        if (RectTransform* r = card.Get())
            for (Graphic* g : r->gameObject()->GetComponentsInChildren<Graphic>(true)) _graphics.push_back(g);
    for (const Ref<Graphic>& g : _graphics)
        if (Graphic* graphic = g.Get()) graphic->SetEnabled(!waiting);
}

float ItemCardPlace::TextHeight(const Text& text, float width) {
    if (text.text.empty()) return 0;
    const Canvas* canvas = GetComponentInParent<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    if (text.text == _measuredText && width == _measuredWidth && scale == _measuredScale &&
        text.fontSize == _measuredSize)
        return _measuredHeight;
    const auto font = Font::Get(text.bold ? Font::boldPath : Font::regularPath);
    // This result is not kept, so the next call asks for the font again; Apply cuts it to the box.
    if (!font) return 1e9f;  // nothing to measure with: the whole place
    // Wrapped in pixels as drawn, a hair narrower so that rounding can only add a line, never lose one.
    const float px = float(text.fontSize) * scale;
    font->WrapLines(text.text, px, width * scale * 0.999f, _lines);
    _measuredText = text.text;
    _measuredWidth = width;
    _measuredScale = scale;
    _measuredSize = text.fontSize;
    // The lines were broken in pixels, but the unscaled font size here gives the height in canvas
    // units.
    _measuredHeight = font->LineHeightAt(float(text.fontSize)) * float(_lines.size());
    return _measuredHeight;
}

}  // namespace content
