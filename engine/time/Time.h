// Process-wide frame clock. The frame loop advances it; everything else reads it.
// Game time runs at `timeScale` × real time; real time ignores the scale.
#pragma once

#include <cstdint>

namespace engine {

class Time {
public:
    // Reading ------------------------------------------------------------------------------------
    static float deltaTime() { return _inFixedStep ? FIXED_DELTA_SECONDS : _deltaTime; }  // seconds, scaled
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }                       // seconds
    static double time() { return _time; }                      // game seconds since start, scaled
    static double realtimeSinceStartup() { return _realtime; }  // real seconds, unscaled
    static int64_t frameCount() { return _frameCount; }
    static float timeScale() { return _timeScale; }
    static void SetTimeScale(float scale);  // >= 0; survives scene loads

    static constexpr float FIXED_DELTA_SECONDS = 0.02f;  // one physics step of game time
    static float fixedDeltaTime() { return FIXED_DELTA_SECONDS; }

    // Driving (frame loop and test harness only) -------------------------------------------------
    static void BeginFrame(float unscaledSeconds);
    static void SetInFixedStep(bool inFixedStep) { _inFixedStep = inFixedStep; }
    static void Reset();  // back to process start: time 0, scale 1, frame 0

private:
    static inline float _deltaTime = 0;
    static inline float _unscaledDeltaTime = 0;
    static inline double _time = 0;
    static inline double _realtime = 0;
    static inline int64_t _frameCount = 0;
    static inline float _timeScale = 1;
    static inline bool _inFixedStep = false;
};

}  // namespace engine
