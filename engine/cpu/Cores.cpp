/*
 * Finds how many cores the process may use, from the Linux affinity mask or else the standard
 * library, and derives a pool size from it.
 */
#include "engine/cpu/Cores.h"

#include <algorithm>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

namespace engine::cpu {

unsigned AllowedCores() {
#if defined(__linux__)
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        const int count = CPU_COUNT(&allowed);
        if (count > 0) return unsigned(count);
    }
#endif
    return std::thread::hardware_concurrency();
}

int WorkerCount(unsigned most) {
    // An unknown count of 0 becomes 1 before the cap applies.
    unsigned cores = std::max(AllowedCores(), 1u);
    return int(most > 0 ? std::min(cores, most) : cores);
}

}  // namespace engine::cpu
