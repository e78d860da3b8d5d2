/*
 * Advances and resets the frame clock, clamping negative time scales and frame lengths to 0.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) { _timeScale = std::max(0.0f, scale); }

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = std::max(0.0f, unscaledSeconds);
    // At scale 0.5 a 0.02 s frame adds 0.01 s of game time.
    _deltaTime = _unscaledDeltaTime * _timeScale;
    _time += _deltaTime;
    _realtime += _unscaledDeltaTime;
    ++_frameCount;
}

void Time::Reset() {
    _deltaTime = _unscaledDeltaTime = 0;
    _time = _realtime = 0;
    _frameCount = 0;
    _timeScale = 1;
    _inFixedStep = false;
}

}  // namespace engine
