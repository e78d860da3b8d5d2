// Immediate-mode drawing for the OnGUI hook: windows, scroll views, labels, buttons and switches,
// rebuilt every pass. Screen rectangles here are in pixels with the origin at the TOP-left (the
// immediate-mode convention), unlike the retained UI. Calls outside an OnGUI pass do nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

// A caption with an optional tooltip shown while the pointer rests on the control.
struct GUIContent {
    std::string text;
    std::string tooltip;
};

class GUI {
public:
    // Whether an immediate-mode pass is running (inside OnGUI).
    static bool InPass();

    // A movable window drawn with `contents` inside; returns its rectangle after this pass (moved
    // by the player dragging its title strip). `id` tells windows apart whatever their titles.
    static Rect Window(int id, Rect screenRect, const std::string& title, const std::function<void()>& contents);
    // The strip of the current window (window coordinates) that drags it. Only a top strip is
    // supported: its height sets the draggable title strip of windows drawn after this call.
    static void DragWindow(Rect handle);

    // A scroll view filling the current window down to `reservedBelow` pixels from its bottom;
    // `scroll` is the offset last returned (or one the caller set), and the new one is returned.
    static Vector2 ScrollView(Vector2 scroll, float reservedBelow, const std::function<void()>& contents);

    // Controls, laid out one under another (or side by side inside Horizontal).
    static void Label(const std::string& text, Color color = Color::White(), int fontSize = 0);  // 0: the default size
    static bool Button(const GUIContent& content);                                               // pressed in this pass
    static bool Toggle(bool value, const GUIContent& content);                                   // the new value
    static void Horizontal(const std::function<void()>& contents);
};

}  // namespace engine
