// Timing a draw on the GL thread: how long the calls take to send, and how long until the driver
// has drawn the last pixel. Each is timed from an idle driver, so earlier work does not count.
#pragma once

#include <epoxy/gl.h>

#include <chrono>

namespace bench {

// Seconds on a steady clock.
inline double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct DrawTime {
    double send = 0;    // seconds in the calls themselves
    double finish = 0;  // seconds until the last pixel is drawn
};

template <class Draw>
DrawTime TimeDraw(Draw&& draw) {
    glFinish();
    const double t0 = Now();
    draw();
    const double t1 = Now();
    glFinish();
    return {t1 - t0, Now() - t0};
}

}  // namespace bench
