// The root of a retained UI: a screen-space overlay whose layout is written for a reference
// resolution (1920×1080 by default) and scaled to the screen. A canvas sits on a root object with a
// RectTransform that always covers the whole screen; its children are drawn in hierarchy order
// (later siblings on top), and canvases by `sortingOrder` (higher on top).
#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vector2 referenceResolution{1920, 1080};  // layout units of the canvas
    float matchWidthOrHeight = 0.5f;          // 0: scale by width, 1: by height, between: geometric blend
    int sortingOrder = 0;                     // higher canvases are drawn and hit first
    // Least physical length of one canvas unit in millimetres at the screen's density (0: none).
    // On a small dense screen the size alone would shrink the layout below a thumb's size; this
    // floor keeps it there, and the canvas then holds fewer units (anchored layout makes room).
    float minimumUnitMillimetres = 0;

    // Pixels per canvas unit for the current screen size and density.
    float ScaleFactor() const;
    // The whole screen in canvas units (origin bottom-left).
    Rect CanvasRect() const;

    // Every enabled canvas on an active object, lowest sortingOrder first (ties: enable order).
    // The list lives in the engine; callers must not keep it across frames.
    static const std::vector<Canvas*>& AllCanvases();

    // Visible graphics of this canvas in draw order (first drawn first): active, enabled graphics
    // below this canvas. Appends to `out`.
    void CollectGraphics(std::vector<Graphic*>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
