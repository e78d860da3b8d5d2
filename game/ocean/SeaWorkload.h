// How much of the sea's simulation a frame runs, chosen from the sea's measured cost over its first
// frames, so that it follows the device itself rather than what the driver calls itself. The
// long-wave cascade (0) updates every frame: its read-back feeds the water queries.
//
// A measurement is the median of MEASURED_FRAMES full-rate frames after WARMUP_FRAMES. Against the
// budget it picks the least cut that fits:
//   - every cascade every frame;
//   - the two short-wave cascades taking turns (1 on even frames, 2 on odd ones), about two thirds
//     of the work: short waves move fast and are small on screen, so half their rate shows far less
//     than a dropped frame;
//   - tiles of half the edge (a quarter of the texels; the long waves look the same, only the
//     finest ripples are coarser), measured anew at that size, down to MIN_SIZE, where the turns
//     are the last resort.
// The size never grows back: a device does not get faster.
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
    static constexpr int MIN_SIZE = 64;
    // Share of the full work left when the short-wave cascades take turns (two of three cascades).
    static constexpr double ALTERNATE_SHARE = 2.0 / 3.0;

    explicit SeaWorkload(double budgetSeconds = DEFAULT_BUDGET) : _budget(budgetSeconds) {}

    // The tile edge the sea runs at now; the first measurement starts from it.
    void Start(int size) {
        if (_size == 0) _size = size;
    }
    int Size() const { return _size; }
    bool Measuring() const { return !_decided; }
    // One full-rate frame's sea work at Size(), in seconds, GPU work included. Ignored once decided.
    // May lower Size(), which starts a new measurement there.
    void Record(double seconds);
    bool AlternateShortWaves() const { return _alternate; }
    // Median of the latest measurement (0 until one completes).
    double MeasuredSeconds() const { return _median; }
    double Budget() const { return _budget; }
    // Whether cascade 0, 1 or 2 is updated on this frame.
    bool Updates(int cascade, int64_t frame) const {
        if (!_alternate || cascade == 0) return true;
        return (frame & 1) == (cascade == 1 ? 0 : 1);
    }

private:
    double _budget;
    int _size = 0;
    int _seen = 0;
    std::array<double, MEASURED_FRAMES> _samples{};
    bool _decided = false;
    bool _alternate = false;
    double _median = 0;
};

}  // namespace game
