#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/app/App.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
const bool keptDefaults = App::KeepDefault(
    RenderSettings::daySky, RenderSettings::morningSky, RenderSettings::duskSky, RenderSettings::nightSky,
    RenderSettings::dayZenith, RenderSettings::duskZenith, RenderSettings::nightZenith, RenderSettings::sunGlowColor,
    RenderSettings::dayAmbient, RenderSettings::nightAmbient, RenderSettings::moonColor, RenderSettings::moonDiscColor,
    RenderSettings::moonDirection, RenderSettings::dayFogDensity, RenderSettings::nightFogDensity, RenderSettings::fog,
    RenderSettings::duskNightElevation, RenderSettings::dawnNightElevation, RenderSettings::sunriseDirection,
    RenderSettings::moonOppositeSun);

float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// The palette as the header declares it. The inline statics are constant-initialised, so this copy,
// made during dynamic initialisation, sees the defaults whatever a scene changes later.
struct Palette {
    Color daySky = RenderSettings::daySky, morningSky = RenderSettings::morningSky, duskSky = RenderSettings::duskSky,
          nightSky = RenderSettings::nightSky, dayZenith = RenderSettings::dayZenith,
          duskZenith = RenderSettings::duskZenith, nightZenith = RenderSettings::nightZenith,
          sunGlowColor = RenderSettings::sunGlowColor, dayAmbient = RenderSettings::dayAmbient,
          nightAmbient = RenderSettings::nightAmbient, moonColor = RenderSettings::moonColor,
          moonDiscColor = RenderSettings::moonDiscColor;
    Vector3 moonDirection = RenderSettings::moonDirection;
    float dayFogDensity = RenderSettings::dayFogDensity, nightFogDensity = RenderSettings::nightFogDensity;
    bool fog = RenderSettings::fog;
};
const Palette DEFAULTS;

// The horizon for a sun that is up at `elevation` degrees: the dusk colour on the horizon, the warm
// morning colour about 10° up, the day colour from 30° on.
Color LitHorizon(float elevation) {
    if (elevation < 10)
        return Color::Lerp(RenderSettings::duskSky, RenderSettings::morningSky, SmoothStep(0, 10, elevation));
    return Color::Lerp(RenderSettings::morningSky, RenderSettings::daySky, SmoothStep(10, 30, elevation));
}
}  // namespace

void RenderSettings::ResetPalette() {
    const Palette& d = DEFAULTS;
    underwater = false;
    daySky = d.daySky;
    morningSky = d.morningSky;
    duskSky = d.duskSky;
    nightSky = d.nightSky;
    dayZenith = d.dayZenith;
    duskZenith = d.duskZenith;
    nightZenith = d.nightZenith;
    sunGlowColor = d.sunGlowColor;
    dayAmbient = d.dayAmbient;
    nightAmbient = d.nightAmbient;
    moonColor = d.moonColor;
    moonDiscColor = d.moonDiscColor;
    moonDirection = d.moonDirection;
    dayFogDensity = d.dayFogDensity;
    nightFogDensity = d.nightFogDensity;
    fog = d.fog;
}

RenderSettings::Lighting RenderSettings::Evaluate(bool sunOn, float elevation, Vector3 sunDirection, Color sunColor) {
    Lighting l;
    const bool hasDirection = sunDirection.SqrMagnitude() > 1e-6f;
    const Vector3 towardSun = hasDirection ? -sunDirection.Normalized() : Vector3::Up();
    // Morning or evening: the night's edge differs (see duskNightElevation).
    const bool rising =
        sunriseDirection.SqrMagnitude() > 0 && towardSun.x * sunriseDirection.x + towardSun.z * sunriseDirection.z > 0;
    const float edge = rising ? dawnNightElevation : duskNightElevation;
    // Day fades in from 3° above the night's edge to 16° above it (with the default edge: from just
    // under the horizon to 10°); the sun's warm tint lives in the low band and is gone by 25°.
    float day = sunOn ? SmoothStep(edge + 3, edge + 16, elevation) : 0.0f;
    float high = SmoothStep(2.0f, 25.0f, elevation);
    l.daylight = day;
    // The moon and the stars wait for the sun to reach the night's edge, after the dusk colours.
    l.night = sunOn ? 1 - SmoothStep(edge, edge + 8, elevation) : 1.0f;
    l.skyColor = Color::Lerp(nightSky, LitHorizon(elevation), day);
    l.zenithColor = Color::Lerp(nightZenith, Color::Lerp(duskZenith, dayZenith, SmoothStep(-2, 20, elevation)), day);
    // The haze round a low sun: strongest with the sun on the horizon, gone by 35°.
    l.sunGlow = sunGlowColor * (day * (1 - SmoothStep(4, 35, elevation)));
    l.sunGlow.a = 1;
    l.ambientSky = Color::Lerp(nightAmbient, dayAmbient, day);
    l.ambientGround = l.ambientSky * 0.55f;
    l.ambientGround.a = 1;
    Color warm = Color::Lerp(Color(1.0f, 0.62f, 0.40f, 1), Color::White(), high);
    Color sun = sunColor * warm * day;
    Color moon = moonColor * (1 - day);
    l.lightColor = {sun.r + moon.r, sun.g + moon.g, sun.b + moon.b, 1};
    l.sunColor = Color::Lerp(Color(1.0f, 0.55f, 0.28f, 1), Color(1.0f, 0.96f, 0.86f, 1), high);
    Vector3 moonDir = moonDirection.Normalized();
    l.toMoon = -moonDir;
    if (moonOppositeSun && hasDirection) {
        l.toMoon = -towardSun;
        // The light comes from the moon's side of the sky, but high enough to light the island
        // while the moon is low.
        Vector3 flat{l.toMoon.x, 0, l.toMoon.z};
        flat = flat.SqrMagnitude() > 1e-6f ? flat.Normalized() : Vector3(0, 0, 1);
        const float lowest = MOONLIGHT_MIN_ELEVATION * 0.0174533f;
        const float up = std::max(std::asin(std::clamp(l.toMoon.y, -1.0f, 1.0f)), lowest);
        moonDir = -(flat * std::cos(up) + Vector3::Up() * std::sin(up));
    }
    bool sunUsable = sunOn && sunDirection.SqrMagnitude() > 1e-6f;
    l.toSun = sunUsable ? -sunDirection.Normalized() : Vector3::Down();
    l.sunDisc = sunUsable ? SmoothStep(-2.0f, 1.0f, elevation) : 0.0f;
    Vector3 dir = sunUsable && elevation > -3 ? sunDirection.Normalized() : moonDir;
    l.lightDirection = Vector3::Lerp(moonDir, dir, day).Normalized();
    if (l.lightDirection.SqrMagnitude() < 0.5f) l.lightDirection = moonDir;
    l.fogDensity = fog ? dayFogDensity + (nightFogDensity - dayFogDensity) * (1 - day) : 0.0f;
    return l;
}

RenderSettings::Lighting RenderSettings::FromSun(const Light* sun) {
    if (!sun) return Evaluate(false, -90, Vector3::Down(), Color::Black());
    bool on = sun->IsActiveAndEnabled();
    return Evaluate(on, sun->Elevation(), sun->Direction(), sun->color * sun->intensity);
}

}  // namespace engine
