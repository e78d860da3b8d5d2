// A directional light: it shines along its object's forward axis (+Z) with its colour × intensity,
// while enabled on an active object. The game's sun is one; switching its object off is night
// (RenderSettings then lights the world with the moon).
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Light final : public Component {
    ENGINE_COMPONENT(Light)
public:
    Color color = Color(1.0f, 0.95f, 0.86f, 1);  // warm daylight
    float intensity = 1;                         // multiplier, >= 0

    Vector3 Direction() const;  // unit vector the light travels along (world)
    // Degrees above the horizon of the light's source (−90..90): 90 is straight overhead.
    float Elevation() const;
};

}  // namespace engine
