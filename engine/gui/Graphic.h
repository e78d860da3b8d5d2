// Base of the drawn UI elements (Image, Text): a colour and whether touches stop on it. A graphic
// needs a RectTransform on its object; it is drawn and hit only while it is enabled and its object
// is active in the hierarchy under a Canvas.
#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // false: transparent to touches (drawn, never hit)

    RectTransform* rectTransform() const;
    // Drawn and hit-testable now: enabled, on an active object.
    bool IsShown() const { return IsActiveAndEnabled(); }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
};

}  // namespace engine
