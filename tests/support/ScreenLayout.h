// Rectangles of the interface on screen, for the layout tests, and the screen density they set.
#pragma once

#include "engine/gui/RectTransform.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/screen/Screen.h"

namespace engine::test {

// Whether two screen rectangles share any area (touching edges do not count).
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The pixels an interface element covers, bottom-left origin.
inline Rect ScreenRect(const GameObject& g) { return g.GetComponent<RectTransform>()->GetScreenRect(); }
inline Rect ScreenRect(const Component& c) { return ScreenRect(*c.gameObject()); }

// Puts the screen's density back when the test that changed it ends.
struct DpiRestore {
    float saved = Screen::dpi();
    ~DpiRestore() { Screen::SetDpi(saved); }
};

}  // namespace engine::test
