/*
 * Looks up the walking finger among the current touches each frame and places ring and thumb from
 * it, hiding both when it is not found.
 */
#include "game/ui/UIJoystick.h"

#include "engine/gui/Canvas.h"
#include "game/player/PlayerMovement.h"

namespace game {

void UIJoystick::LateUpdate() {
    RectTransform* r = ring.Get();
    RectTransform* t = thumb.Get();
    if (!r || !t) return;
    PlayerMovement* movement = PlayerMovement::_instance.Get();
    const Touch* finger = nullptr;
    if (movement && !PlayerMovement::useKeyboard && movement->touchID() >= 0)
        for (const Touch& touch : Input::touches())
            if (touch.fingerId == movement->touchID()) finger = &touch;
    bool shown = finger != nullptr;
    if (r->gameObject()->ActiveSelf() != shown) r->gameObject()->SetActive(shown);
    if (t->gameObject()->ActiveSelf() != shown) t->gameObject()->SetActive(shown);
    if (!shown) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    float scale = canvas ? canvas->ScaleFactor() : 1;
    // Dividing by the scale turns touch positions into canvas units: at scale 2, a thumb 200 away
    // gives 100.
    Vector2 centre = movement->startPos() / scale;
    Vector2 offset = (finger->position - movement->startPos()) / scale;
    float length = offset.Magnitude();
    // Shortens the offset but keeps its direction, 100 becoming 70; an unmoved thumb never reaches
    // the division by zero.
    if (length > reach) offset = offset * (reach / length);
    r->anchoredPosition = centre;
    t->anchoredPosition = centre + offset;
}

}  // namespace game
