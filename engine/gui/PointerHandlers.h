// Interfaces a component implements to receive UI pointer events. The event system delivers each
// event to the first object, from the touched (topmost) element up through its parents, that has an
// enabled component implementing it, and to every such component on that object.
//   down   when a touch begins on the element
//   up     when that touch ends, to the object that received the press (wherever the finger is)
//   click  when a touch ends over the same click handler it began on
//   drag   every frame the pressed touch moves, to the drag handler found at the press
#pragma once

#include "engine/gui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual void OnPointerDown(PointerEventData& eventData) = 0;

protected:
    ~IPointerDownHandler() = default;
};

class IPointerUpHandler {
public:
    virtual void OnPointerUp(PointerEventData& eventData) = 0;

protected:
    ~IPointerUpHandler() = default;
};

class IPointerClickHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;

protected:
    ~IPointerClickHandler() = default;
};

class IDragHandler {
public:
    virtual void OnDrag(PointerEventData& eventData) = 0;

protected:
    ~IDragHandler() = default;
};

}  // namespace engine
