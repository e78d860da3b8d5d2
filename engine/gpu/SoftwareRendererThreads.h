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
    // The cores this process may run on: its CPU affinity where the system has one (a run pinned
    // with taskset, a container's CPU set), else the machine's core count; 0 when unknown.
    static unsigned AllowedCores();
    // Sets LP_NUM_THREADS to Choose(AllowedCores()) when it is unset or empty; returns the value
    // now in force (the user's when they set one). Call before the first GL context.
    static int Apply();
    static constexpr const char* VARIABLE = "LP_NUM_THREADS";
};

}  // namespace engine::gpu
