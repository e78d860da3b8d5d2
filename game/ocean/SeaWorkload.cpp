#include "game/ocean/SeaWorkload.h"

#include <algorithm>

namespace game {

void SeaWorkload::Record(double seconds) {
    if (_decided) return;
    const int index = _seen++ - WARMUP_FRAMES;
    if (index < 0) return;
    _samples[size_t(index)] = seconds;
    if (index + 1 < MEASURED_FRAMES) return;
    // The median, so that one frame stalled by something else on the machine decides nothing.
    std::array<double, MEASURED_FRAMES> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    _median = 0.5 * (sorted[MEASURED_FRAMES / 2 - 1] + sorted[MEASURED_FRAMES / 2]);
    _seen = 0;
    if (_median <= _budget) {
        _decided = true;
    } else if (_median * ALTERNATE_SHARE <= _budget || _size / 2 < MIN_SIZE) {
        _alternate = true;
        _decided = true;
    } else {
        _size /= 2;  // measured again there
    }
}

}  // namespace game
