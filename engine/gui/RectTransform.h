// Layout of a UI element inside its parent's rectangle (or the canvas): anchors, pivot, anchored
// position and size, in canvas units. The screen rectangle is in pixels with the origin at the
// bottom-left. Sits beside the object's Transform, whose position, rotation and scale the UI does
// not use: layout is anchors and sizes only.
//
//   anchorMin/anchorMax  fractions of the parent's rectangle; equal anchors pin a point, different
//                        ones stretch the element with the parent
//   pivot                fraction of the element's own rectangle that sits at the anchored position
//   anchoredPosition     offset of the pivot from the anchor reference point, canvas units
//   sizeDelta            size added to the anchors' span (equal anchors: the size itself)
#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;     // canvas units
    Vector2 sizeDelta{100, 100};  // canvas units

    // Convenience setters for content code --------------------------------------------------------
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Pins the element at `anchor` of its parent with the same pivot, at `position`, with `size`.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    // Stretches over the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0);

    // Geometry ------------------------------------------------------------------------------------
    // The element's rectangle in canvas units, relative to the canvas's bottom-left corner.
    Rect CanvasSpaceRect() const;
    // The rectangle this element takes inside a parent rectangle `parent` (canvas units): what
    // CanvasSpaceRect gives when `parent` is the parent's own canvas-space rectangle.
    Rect RectIn(const Rect& parent) const;
    // The element's rectangle on the screen, in pixels, origin bottom-left.
    Rect GetScreenRect() const;
    // The rectangle relative to the pivot, canvas units (x, y are the lower-left corner).
    Rect rect() const;
    // The canvas this element belongs to (the nearest one up the hierarchy), or null.
    Canvas* canvas() const;
    RectTransform* parentRect() const;

    bool ContainsScreenPoint(Vector2 screenPoint) const { return GetScreenRect().Contains(screenPoint); }
    // Converts a screen point (pixels) to a point relative to this element's pivot, canvas units.
    // False when the element is not on a canvas.
    bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
};

// Screen-to-rectangle helpers under the names UI code expects.
class RectTransformUtility {
public:
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint) {
        return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
    }
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
        return rect.ContainsScreenPoint(screenPoint);
    }
};

}  // namespace engine
