/*
 * Finds the layout component on each call and limits an image's fill amount to 0..1 when read.
 */
#include "engine/gui/Graphic.h"

#include <algorithm>

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/scene/GameObject.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

float Image::FillFraction() const { return std::clamp(fillAmount, 0.0f, 1.0f); }

}  // namespace engine
