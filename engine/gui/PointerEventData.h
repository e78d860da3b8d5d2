// What a UI pointer handler is told about one touch (or the mouse, id -1).
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;                // the touch's finger id; -1 for the left mouse button
    Vector2 position;                 // pixels, bottom-left origin
    Vector2 pressPosition;            // where the press began
    Vector2 delta;                    // movement since the last frame, pixels
    Ref<GameObject> pointerEnter;     // topmost UI element under the pointer now, or none
    Ref<GameObject> pointerPress;     // object that received the press (down or click handler), or none
    Ref<GameObject> pointerDrag;      // object that receives drag events, or none
    Ref<GameObject> rawPointerPress;  // topmost element under the press point, or none
};

}  // namespace engine
