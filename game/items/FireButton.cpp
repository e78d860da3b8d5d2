/*
 * Pointer events only set a flag; Update calls fireEvent each frame while it holds.
 */
#include "game/items/FireButton.h"

namespace game {

void FireButton::OnPointerDown(PointerEventData&) { _down = true; }
void FireButton::OnPointerUp(PointerEventData&) { _down = false; }

void FireButton::Update() {
    if (_down && fireEvent) fireEvent();
}

}  // namespace game
