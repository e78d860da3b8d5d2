// How much of the sea's simulation a frame runs. The long-wave cascade (0) updates every frame: its
// read-back feeds the water queries. On a device too slow for all three cascades at frame rate,
// the two short-wave cascades take turns instead (1 on even frames, 2 on odd ones), which cuts the
// per-frame work to two cascades; short waves move fast and are small on screen, so half their
// rate shows far less than a dropped frame. The choice is made once, from the sea's measured cost
// over its first frames, so it follows the device itself rather than what the driver calls itself.
#pragma once

#include <array>
#include <cstdint>

namespace game {

class SeaWorkload {
public:
    // The first frames compile programs and fill caches; they are not counted.
    static constexpr int WARMUP_FRAMES = 2;
    static constexpr int MEASURED_FRAMES = 6;
    // Seconds of sea work per frame the full rate may cost: a third of a 30 fps frame.
    static constexpr double DEFAULT_BUDGET = 1.0 / 90.0;

    explicit SeaWorkload(double budgetSeconds = DEFAULT_BUDGET) : _budget(budgetSeconds) {}

    bool Measuring() const { return !_decided; }
    // One full-rate frame's sea work, in seconds, GPU work included. Ignored once decided.
    void Record(double seconds);
    bool AlternateShortWaves() const { return _alternate; }
    // Median of the measured frames (0 until decided).
    double MeasuredSeconds() const { return _median; }
    // Whether cascade 0, 1 or 2 is updated on this frame.
    bool Updates(int cascade, int64_t frame) const {
        if (!_alternate || cascade == 0) return true;
        return (frame & 1) == (cascade == 1 ? 0 : 1);
    }

private:
    double _budget;
    int _seen = 0;
    std::array<double, MEASURED_FRAMES> _samples{};
    bool _decided = false;
    bool _alternate = false;
    double _median = 0;
};

}  // namespace game
