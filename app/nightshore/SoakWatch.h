// What a long headless run (--soak) checks as it goes: error-level log lines (error, exception,
// assert), transforms that went NaN or infinite, and the process's memory, sampled once a game
// day. At the end it prints one summary line and says whether the run held up.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace nightshore {

class SoakWatch {
public:
    static constexpr double DAY_SECONDS = 360;   // real seconds of play in one game day
    static constexpr double RSS_LIMIT_MB = 300;  // peak resident memory a release run stays under
    static constexpr int GROWTH_FROM_DAY = 5;    // memory is compared from this day's sample on
    // Growth allowed from day GROWTH_FROM_DAY to the last: allocator noise, not a leak.
    static constexpr double GROWTH_TOLERANCE_MB = 8;

    SoakWatch();
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // After each frame: samples and scans once a game day of simulated time has passed.
    void AfterFrame(engine::Scene* scene, double simulatedSeconds);
    // The summary; `checkMemory` adds the memory limits (a sanitizer's shadow memory breaks them).
    bool Passed(bool checkMemory) const;
    std::string Summary() const;

    int errorLines() const { return _errorLines; }
    int badTransforms() const { return _badTransforms; }
    double peakRssMb() const;
    const std::vector<double>& dailyRssMb() const { return _dailyRssMb; }  // index 0: the end of day 1

    // Transforms of `scene` whose position, rotation or scale is not finite.
    static int CountBadTransforms(engine::Scene& scene);
    static double CurrentRssMb();

private:
    int _subscription = 0;
    int _errorLines = 0;
    int _badTransforms = 0;
    double _nextSample = DAY_SECONDS;
    std::vector<double> _dailyRssMb;
    std::string _firstError;
};

}  // namespace nightshore
