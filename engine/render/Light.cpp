/*
 * Derives direction and height from the transform; light travelling straight down gives asin(1),
 * or 90 degrees.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

Vector3 Light::Direction() const { return transform()->Forward().Normalized(); }

float Light::Elevation() const {
    float up = std::clamp(-Direction().y, -1.0f, 1.0f);
    return std::asin(up) * 57.29578f;
}

}  // namespace engine
