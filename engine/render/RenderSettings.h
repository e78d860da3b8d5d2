// The sky, the fog and the ambient and direct light of the world. They follow the time of day
// through the sun alone: its elevation above the horizon and whether it is on. So the renderer
// knows nothing of the game clock; whoever turns the sun turns the sky. Night (sun off or below the
// horizon) is moonlit dark blue, never black. The palette is process-wide and set by the scene.
// The sky is a gradient from the horizon colour (which the fog fades into) up to the zenith colour,
// with a warm haze towards a low sun, the sun's disc by day and the moon and stars by night.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class Light;

class RenderSettings {
public:
    // What a frame is lit with.
    struct Lighting {
        Color skyColor;          // the horizon: clear colour and the colour of the fog
        Color zenithColor;       // the sky straight overhead
        Color sunGlow;           // warm haze added towards a low sun (sky and fog); black when none
        Color sunColor;          // colour of the sun's disc
        Vector3 toSun;           // unit, from the viewer towards the sun
        Vector3 toMoon;          // unit, from the viewer towards the moon
        float sunDisc = 0;       // 0..1 how much of the sun's disc shows (0 when off or set)
        float night = 0;         // 0..1 how much the moon and the stars show (1 once the sun is well down)
        Color ambientSky;        // light from above on upward faces
        Color ambientGround;     // light from below on downward faces
        Vector3 lightDirection;  // unit, the direction the main light travels
        Color lightColor;        // colour × intensity of the main light (sun or moon)
        float fogDensity = 0;    // per unit of distance; fog = 1 - exp(-(d·density)²)
        float daylight = 0;      // 0 night .. 1 full day
    };

    // Palette --------------------------------------------------------------------------------------
    // Horizon colours: noon, a low morning or evening sun (about 10°), the sun on the horizon, night.
    static inline Color daySky = Color(0.62f, 0.80f, 0.96f, 1);
    static inline Color morningSky = Color(0.93f, 0.85f, 0.72f, 1);
    static inline Color duskSky = Color(0.96f, 0.58f, 0.36f, 1);
    static inline Color nightSky = Color(0.06f, 0.10f, 0.22f, 1);  // dark blue
    // Zenith colours: by day, with the sun at the horizon, at night.
    static inline Color dayZenith = Color(0.20f, 0.45f, 0.86f, 1);
    static inline Color duskZenith = Color(0.25f, 0.33f, 0.62f, 1);
    static inline Color nightZenith = Color(0.02f, 0.04f, 0.12f, 1);
    static inline Color sunGlowColor = Color(0.55f, 0.30f, 0.12f, 1);  // added near a low sun
    static inline Color dayAmbient = Color(0.47f, 0.51f, 0.60f, 1);
    static inline Color nightAmbient = Color(0.10f, 0.13f, 0.26f, 1);
    static inline Color moonColor = Color(0.30f, 0.38f, 0.62f, 1);
    static inline Color moonDiscColor = Color(0.86f, 0.89f, 0.96f, 1);
    // Moonlight travels down from about 33° above the horizon, from +Z (over the northern sea).
    static inline Vector3 moonDirection = Vector3(0.25f, -0.55f, -0.80f);
    static inline float dayFogDensity = 0.0026f;    // per unit
    static inline float nightFogDensity = 0.0075f;  // per unit
    static inline bool fog = true;
    // The camera is below the water surface (set each frame by the game): the fog turns to the
    // water's colour and closes in, the sky is not drawn and the frame clears to the water. The
    // colour is the daylit one; night darkens it to a fifth.
    static inline bool underwater = false;
    static inline Color underwaterColor = Color(0.05f, 0.30f, 0.34f, 1);
    static inline float underwaterFogDensity = 0.07f;  // per unit: about 14 units of sight
    static void ResetPalette();                        // back to the defaults above

    // The sun's path ------------------------------------------------------------------------------
    // Twilight: the sun's elevation (degrees) at which the night is complete while it sets, and at
    // which the night ends while it rises. The day fades in over the 16° above that point. A game
    // whose clock switches the sun off at nightfall sets them to the sun's elevation then and at
    // daybreak, so the sky turns to night at nightfall and starts to lighten at daybreak.
    static inline float duskNightElevation = -6;
    static inline float dawnNightElevation = -6;
    // Horizontal direction towards which the sun rises, so morning and evening can be told apart;
    // zero: the dusk value serves both ways.
    static inline Vector3 sunriseDirection = Vector3(0, 0, 0);
    // true: the moon stands opposite the sun and crosses the night sky with it (moonlight then
    // comes from the moon's side, from at least MOONLIGHT_MIN_ELEVATION up); false: the moon
    // stands still where `moonDirection` says.
    static inline bool moonOppositeSun = false;
    static constexpr float MOONLIGHT_MIN_ELEVATION = 30;  // degrees

    // Evaluation -----------------------------------------------------------------------------------
    // The lighting for a sun that is on (`sunOn`) at `sunElevationDegrees`, shining along `sunDirection`
    // with `sunColor` (colour × intensity).
    static Lighting Evaluate(bool sunOn, float sunElevationDegrees, Vector3 sunDirection, Color sunColor);
    // The same for a sun light: null means a scene without a sun (night).
    static Lighting FromSun(const Light* sun);
};

}  // namespace engine
