#include "engine/render/RenderSettings.h"

#include <algorithm>

#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void RenderSettings::ResetPalette() {
    daySky = Color(0.47f, 0.68f, 0.90f, 1);
    duskSky = Color(0.93f, 0.56f, 0.36f, 1);
    nightSky = Color(0.05f, 0.08f, 0.19f, 1);
    dayAmbient = Color(0.42f, 0.46f, 0.55f, 1);
    nightAmbient = Color(0.10f, 0.13f, 0.26f, 1);
    moonColor = Color(0.30f, 0.38f, 0.62f, 1);
    moonDirection = Vector3(0.3f, -0.85f, 0.42f);
    dayFogDensity = 0.0035f;
    nightFogDensity = 0.0075f;
    fog = true;
}

RenderSettings::Lighting RenderSettings::Evaluate(bool sunOn, float elevation, Vector3 sunDirection, Color sunColor) {
    Lighting l;
    // Day fades in while the sun climbs from just under the horizon to 10°; the dusk tint lives
    // in the low band and is gone by 25°.
    float day = sunOn ? SmoothStep(-3.0f, 10.0f, elevation) : 0.0f;
    float high = SmoothStep(2.0f, 25.0f, elevation);
    Color litSky = Color::Lerp(duskSky, daySky, high);
    l.daylight = day;
    l.skyColor = Color::Lerp(nightSky, litSky, day);
    l.ambientSky = Color::Lerp(nightAmbient, dayAmbient, day);
    l.ambientGround = l.ambientSky * 0.55f;
    l.ambientGround.a = 1;
    Color warm = Color::Lerp(Color(1.0f, 0.62f, 0.40f, 1), Color::White(), high);
    Color sun = sunColor * warm * day;
    Color moon = moonColor * (1 - day);
    l.lightColor = {sun.r + moon.r, sun.g + moon.g, sun.b + moon.b, 1};
    Vector3 moonDir = moonDirection.Normalized();
    Vector3 dir = sunOn && elevation > -3 ? sunDirection.Normalized() : moonDir;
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
