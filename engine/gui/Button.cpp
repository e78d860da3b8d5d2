/*
 * Turns pointer events into click actions, checking interactable again at the click, so clearing
 * it mid-press stops them.
 */
#include "engine/gui/Button.h"

namespace engine {

void Button::Click() {
    if (interactable && IsActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) { _pressed = interactable; }
void Button::OnPointerUp(PointerEventData&) { _pressed = false; }
void Button::OnPointerClick(PointerEventData&) { Click(); }

}  // namespace engine
