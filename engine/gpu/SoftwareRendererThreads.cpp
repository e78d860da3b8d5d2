#include "engine/gpu/SoftwareRendererThreads.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/cpu/Cores.h"

namespace engine::gpu {

namespace {
// Measured at 1280 × 720 in the window with the sea on six cores: 22-24 fps on 6 threads against
// 17-18 on 4 (rasterising scales with the pool), while the sea's compute took the same time on 4
// and on 6 (and a little less on 8). With the frame flushed in parts (the pool rasterises while the
// main thread prepares the rest), three runs each on six cores: 27-30 fps on 4 threads, 29-33 on 5,
// 30-36 on 6 and 31-36 on 8; a thread a core stays the choice. Past 8 the pool spends more handing
// the small compute dispatches around than it gains.
constexpr int MOST_THREADS = 8;
}  // namespace

int SoftwareRendererThreads::Choose(unsigned cores) {
    if (cores == 0) return 2;
    return std::clamp(int(cores), 1, MOST_THREADS);
}

int SoftwareRendererThreads::Apply() {
    const char* set = std::getenv(VARIABLE);
    if (set && *set) return std::atoi(set);
    const int threads = Choose(cpu::AllowedCores());
    setenv(VARIABLE, std::to_string(threads).c_str(), 1);  // unset or empty here
    return threads;
}

}  // namespace engine::gpu
