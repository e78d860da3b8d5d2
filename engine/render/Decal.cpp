/*
 * Ages a mark by game time and derives its opacity: lifetime 1, fadeSeconds 0.25 and age 0.875
 * give 0.5.
 */
#include "engine/render/Decal.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void Decal::Update() { _age += Time::deltaTime(); }

float Decal::Opacity() const {
    float fadeStart = lifetime - fadeSeconds;
    if (_age <= fadeStart) return 1;
    return fadeSeconds > 0 ? std::clamp((lifetime - _age) / fadeSeconds, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
