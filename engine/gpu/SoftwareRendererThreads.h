// Mesa's llvmpipe rasterises and runs compute on its own thread pool, one thread per core of the
// machine (pinned or not) unless LP_NUM_THREADS says otherwise, and reads that variable once, when
// its screen is made (at the first context). On many cores the default pool spends more time handing the sea's small
// compute dispatches around than running them, so the engine sets a smaller pool before any GL context exists, unless
// the user chose one. Drivers other than llvmpipe ignore the variable.
#pragma once

namespace engine::gpu {

struct SoftwareRendererThreads {
    // The pool size the engine asks for with this many cores to run on (0: unknown).
    static int Choose(unsigned cores);
    // Sets LP_NUM_THREADS to Choose(cpu::AllowedCores()) when it is unset or empty; returns the value
    // now in force (the user's when they set one). Call before the first GL context.
    static int Apply();
    static constexpr const char* VARIABLE = "LP_NUM_THREADS";
};

}  // namespace engine::gpu
