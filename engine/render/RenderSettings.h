// The sky, the fog and the ambient and direct light of the world. They follow the time of day
// through the sun alone: its elevation above the horizon and whether it is on. So the renderer
// knows nothing of the game clock; whoever turns the sun turns the sky. Night (sun off or below the
// horizon) is moonlit dark blue, never black. The palette is process-wide and set by the scene.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Light;

class RenderSettings {
public:
    // What a frame is lit with.
    struct Lighting {
        Color skyColor;            // clear colour and the colour of the fog
        Color ambientSky;          // light from above on upward faces
        Color ambientGround;       // light from below on downward faces
        Vector3 lightDirection;    // unit, the direction the main light travels
        Color lightColor;          // colour × intensity of the main light (sun or moon)
        float fogDensity = 0;      // per unit of distance; fog = 1 - exp(-(d·density)²)
        float daylight = 0;        // 0 night .. 1 full day
    };

    // Palette --------------------------------------------------------------------------------------
    static inline Color daySky = Color(0.47f, 0.68f, 0.90f, 1);
    static inline Color duskSky = Color(0.93f, 0.56f, 0.36f, 1);   // sun at the horizon
    static inline Color nightSky = Color(0.05f, 0.08f, 0.19f, 1);  // dark blue
    static inline Color dayAmbient = Color(0.42f, 0.46f, 0.55f, 1);
    static inline Color nightAmbient = Color(0.10f, 0.13f, 0.26f, 1);
    static inline Color moonColor = Color(0.30f, 0.38f, 0.62f, 1);
    static inline Vector3 moonDirection = Vector3(0.3f, -0.85f, 0.42f);  // travels down, from high up
    static inline float dayFogDensity = 0.0035f;    // per unit
    static inline float nightFogDensity = 0.0075f;  // per unit
    static inline bool fog = true;
    static void ResetPalette();  // back to the defaults above

    // Evaluation -----------------------------------------------------------------------------------
    // The lighting for a sun that is on (`sunOn`) at `sunElevationDegrees`, shining along `sunDirection`
    // with `sunColor` (colour × intensity).
    static Lighting Evaluate(bool sunOn, float sunElevationDegrees, Vector3 sunDirection, Color sunColor);
    // The same for a sun light: null means a scene without a sun (night).
    static Lighting FromSun(const Light* sun);
};

}  // namespace engine
