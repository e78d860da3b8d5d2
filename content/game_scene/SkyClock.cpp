#include "content/game_scene/SkyClock.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerState.h"

namespace content {

using engine::Quaternion;
using engine::RenderSettings;
using engine::Vector3;
using game::PlayerState;

namespace {
constexpr double NIGHTFALL_SECONDS = 19 * 3600;  // the clock switches the sun off
constexpr double DAYBREAK_SECONDS = 6 * 3600;    // and on again

// The sun's local rotation at a clock time, as PlayerState sets it.
Quaternion ClockSunRotation(double secondsSinceMidnight) {
    float angle = float(secondsSinceMidnight) * PlayerState::SUN_DEGREES_PER_SECOND + PlayerState::SUN_MIDNIGHT_DEGREES;
    return Quaternion::Euler(angle, 0, 0);
}
}  // namespace

float ClockSunElevation(double secondsSinceMidnight) {
    Vector3 light = ClockSunRotation(secondsSinceMidnight) * Vector3::Forward();  // the way the light travels
    return std::asin(std::fmax(-1.0f, std::fmin(1.0f, -light.y))) * 57.29578f;
}

void TellSkyTheClock(const engine::Transform& sunPath) {
    RenderSettings::duskNightElevation = ClockSunElevation(NIGHTFALL_SECONDS);
    RenderSettings::dawnNightElevation = ClockSunElevation(DAYBREAK_SECONDS);
    // Towards the sun two hours after daybreak, flattened: where it rises.
    Vector3 toSun = -(sunPath.Rotation() * (ClockSunRotation(DAYBREAK_SECONDS + 2 * 3600) * Vector3::Forward()));
    RenderSettings::sunriseDirection = Vector3(toSun.x, 0, toSun.z).Normalized();
    RenderSettings::moonOppositeSun = true;
}

}  // namespace content
