#include "engine/gpu/SoftwareRendererThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

namespace engine::gpu {

namespace {
// Measured with bench_ocean (three 256² cascades, fast path): the frame is about as quick on 4
// threads as on 8 and slower again past that, while the CPU burnt grows with the pool.
constexpr int MOST_THREADS = 4;
}  // namespace

int SoftwareRendererThreads::Choose(unsigned cores) {
    if (cores == 0) return 2;
    return std::clamp(int(cores), 1, MOST_THREADS);
}

int SoftwareRendererThreads::Apply() {
    const char* set = std::getenv(VARIABLE);
    if (set && *set) return std::atoi(set);
    const int threads = Choose(std::thread::hardware_concurrency());
    setenv(VARIABLE, std::to_string(threads).c_str(), 1);  // unset or empty here
    return threads;
}

}  // namespace engine::gpu
