/*
 * Moves an icon between two screen points, its object being active only during a flight: Fly
 * stores both ends and blanks the landing image, Update advances the time, and Land restores the
 * colour.
 */
#include "game/inventory/SlotFlight.h"

#include <algorithm>

namespace game {

void SlotFlight::Fly(const SpritePtr& icon, Vector2 from, Vector2 to, Image* landing) {
    // Without landing first, a second flight to the same slot would save the blanked colour, alpha
    // 0, and the icon would stay invisible.
    if (Flying()) Land();
    if (Image* image = GetComponent<Image>()) image->sprite = icon;
    _from = from;
    _to = to;
    _elapsed = 0;
    _landing = landing;
    if (landing) {
        _landingColor = landing->color;
        landing->color.a = 0;
    }
    gameObject()->SetActive(true);
    Place();
}

float SlotFlight::Eased() const {
    float k = seconds > 0 ? std::clamp(_elapsed / seconds, 0.0f, 1.0f) : 1.0f;
    // Halfway through the time, k = 0.5 gives 1 - 0.25, so 0.75 of the way is done.
    return 1 - (1 - k) * (1 - k);  // quick off the mark, settling into the slot
}

void SlotFlight::Place() {
    RectTransform* parent = parentRect.Get();
    RectTransform* self = GetComponent<RectTransform>();
    Vector2 local;
    if (!parent || !self || !parent->ScreenPointToLocalPoint(ScreenPosition(), local)) return;
    self->SetAnchors(parent->pivot, parent->pivot);
    self->anchoredPosition = local;
}

void SlotFlight::Update() {
    _elapsed += Time::unscaledDeltaTime();
    if (_elapsed >= seconds) {
        Land();
        return;
    }
    Place();
}

void SlotFlight::Land() {
    if (Image* landing = _landing.Get()) landing->color = _landingColor;
    _landing.Reset();
    gameObject()->SetActive(false);
}

}  // namespace game
