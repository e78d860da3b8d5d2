/*
 * Computes layout on demand from anchors, pivot and sizes. CanvasSpaceRect climbs the parents to a
 * starting rectangle, and RectIn places each element inside its parent's result on the way back
 * down; the screen, pivot-relative and point-conversion methods build on that. Nothing is cached,
 * so a changed field shows in the next query.
 */
#include "engine/gui/RectTransform.h"

#include "engine/gui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/screen/Screen.h"

namespace engine {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

void RectTransform::Stretch(float inset) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {};
    // sizeDelta is added to the anchors' span, so both insets are subtracted: inset 10 in a parent
    // 800 wide gives -20 and a width of 780, from x 10 to 790.
    sizeDelta = {-2 * inset, -2 * inset};
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasSpaceRect() const {
    if (const Canvas* own = GetComponent<Canvas>()) return own->CanvasRect();
    Rect parent(0, 0, float(Screen::width()), float(Screen::height()));  // off-canvas: pixels
    if (Transform* p = transform()->parent()) {
        if (const Canvas* c = p->gameObject()->GetComponent<Canvas>()) parent = c->CanvasRect();
        else if (const RectTransform* pr = p->gameObject()->GetComponent<RectTransform>())
            parent = pr->CanvasSpaceRect();
    }
    return RectIn(parent);
}

Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 aMin{parent.x + parent.width * anchorMin.x, parent.y + parent.height * anchorMin.y};
    Vector2 aMax{parent.x + parent.width * anchorMax.x, parent.y + parent.height * anchorMax.y};
    Vector2 size = (aMax - aMin) + sizeDelta;
    // The anchor reference point lies at the pivot's fraction of the anchors' span: 0..800 with
    // pivot 0.5 gives 400.
    Vector2 pivotPoint{aMin.x + (aMax.x - aMin.x) * pivot.x + anchoredPosition.x,
                       aMin.y + (aMax.y - aMin.y) * pivot.y + anchoredPosition.y};
    return {pivotPoint.x - size.x * pivot.x, pivotPoint.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::GetScreenRect() const {
    Rect r = CanvasSpaceRect();
    const Canvas* c = canvas();
    float s = c ? c->ScaleFactor() : 1.0f;
    return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Rect RectTransform::rect() const {
    Rect r = CanvasSpaceRect();
    return {-r.width * pivot.x, -r.height * pivot.y, r.width, r.height};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
    const Canvas* c = canvas();
    if (!c) return false;
    float s = c->ScaleFactor();
    Rect r = CanvasSpaceRect();
    Vector2 pivotPoint{r.x + r.width * pivot.x, r.y + r.height * pivot.y};
    // Pixels become canvas units before the subtraction: at scale 2, x 300 is 150, which is 50
    // right of a pivot at 100.
    localPoint = screenPoint / s - pivotPoint;
    return true;
}

}  // namespace engine
