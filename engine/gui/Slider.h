// A horizontal slider: a value in [minValue, maxValue] set by touching or dragging along the
// element's rectangle (left = min). Setting the value runs `onValueChanged` when it changes.
#pragma once

#include "engine/gui/ActionList.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Image;

class Slider final : public Component, public IPointerDownHandler, public IDragHandler {
    ENGINE_COMPONENT(Slider)
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values are rounded to integers
    ActionList<float> onValueChanged;
    Ref<Image> fillImage;  // optional: its fillAmount follows the normalised value
    bool interactable = true;

    float value() const { return _value; }
    // Clamps (and rounds with wholeNumbers); runs onValueChanged if the stored value changed.
    void SetValue(float v);
    // Stores the value without running the actions.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    float Constrained(float v) const;
    void SetFromScreenPoint(Vector2 screenPoint);
    void RefreshFill();

    float _value = 0;
};

}  // namespace engine
