// Pins the calling thread to the first `count` cores it may run on, for the tests of pools sized from
// the process's CPU affinity; puts the affinity back when it goes.
#pragma once

#include <sched.h>

namespace engine::test {

class PinnedCores {
public:
    explicit PinnedCores(int count) {
        CPU_ZERO(&_before);
        if (sched_getaffinity(0, sizeof _before, &_before) != 0 || CPU_COUNT(&_before) < count) return;
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu)
            if (CPU_ISSET(cpu, &_before)) CPU_SET(cpu, &pinned), ++kept;
        _pinned = sched_setaffinity(0, sizeof pinned, &pinned) == 0;
    }
    ~PinnedCores() {
        if (_pinned) sched_setaffinity(0, sizeof _before, &_before);
    }
    PinnedCores(const PinnedCores&) = delete;
    PinnedCores& operator=(const PinnedCores&) = delete;

    // False when the process may run on fewer cores than asked, or the system refused.
    bool pinned() const { return _pinned; }
    static int Allowed() {
        cpu_set_t now;
        CPU_ZERO(&now);
        return sched_getaffinity(0, sizeof now, &now) == 0 ? CPU_COUNT(&now) : 0;
    }

private:
    cpu_set_t _before;
    bool _pinned = false;
};

}  // namespace engine::test
