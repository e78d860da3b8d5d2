/*
 * Maps a pointer's x within the element's screen rectangle to 0..1, then to the value range.
 * Pointer events end in SetValue, which constrains, stores, updates the fill and notifies in that
 * order. SetValueWithoutNotify refreshes the fill even for an unchanged value.
 */
#include "engine/gui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

float Slider::Constrained(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // Equal bounds would divide by zero. Reversed ones work: min 10, max 0, value 2.5 gives -7.5 /
    // -10 = 0.75.
    return maxValue == minValue ? 0.0f : std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Constrained(v);
    RefreshFill();
}

void Slider::SetValue(float v) {
    float next = Constrained(v);
    if (next == _value) return;
    // Stored before the actions run, so they read the new value.
    _value = next;
    RefreshFill();
    onValueChanged.Invoke(_value);
}

void Slider::RefreshFill() {
    if (Image* fill = fillImage.Get()) fill->fillAmount = normalizedValue();
}

void Slider::SetFromScreenPoint(Vector2 screenPoint) {
    const RectTransform* r = GetComponent<RectTransform>();
    if (!r || !interactable) return;
    Rect screen = r->GetScreenRect();
    if (screen.width <= 0) return;
    SetNormalizedValue(std::clamp((screenPoint.x - screen.x) / screen.width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(PointerEventData& e) { SetFromScreenPoint(e.position); }
void Slider::OnDrag(PointerEventData& e) { SetFromScreenPoint(e.position); }

}  // namespace engine
