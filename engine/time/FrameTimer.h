// Counting frame time against a length: the wait bar, a gun's fire interval, a building piece's or a
// tool's cool-down, a timed sequence's wait. All of them share one rule for "the time is up":
//
//     the counted time reaches the length to within TIMER_TOLERANCE_SECONDS (1 µs),
//
// because frame times do not sum exactly: six frames of 1/60 s add up to 0.09999999 in float, and a
// 0.1 s interval must still complete in the 6th frame at 60 frames a second (a 1 s wait in the 60th),
// not one frame late.
#pragma once

namespace engine {

inline constexpr double TIMER_TOLERANCE_SECONDS = 1e-6;

// True once `elapsed` seconds count as at least `length` seconds. Also reads as "the clock at `now`
// has reached `deadline`": HasElapsed(Time::time() - lastShot, interval), HasElapsed(now, resumeAt).
constexpr bool HasElapsed(double elapsed, double length) { return elapsed + TIMER_TOLERANCE_SECONDS >= length; }

// A countdown fed with frame times. Elapsed time is kept in double so a long wait does not drift.
//
//     _timer.Start(seconds);              // in Show/Fire/...
//     if (_timer.Tick(Time::deltaTime())) // in Update: true from the frame the length is reached on
class FrameTimer {
public:
    FrameTimer() = default;
    explicit FrameTimer(double lengthSeconds) { Start(lengthSeconds); }

    // Starts counting from 0 towards `lengthSeconds` (a length <= 0 is done at once).
    void Start(double lengthSeconds) {
        _length = lengthSeconds;
        _elapsed = 0;
    }
    // Adds one frame's time (negative times count as 0); returns IsDone() afterwards.
    bool Tick(double deltaSeconds) {
        if (deltaSeconds > 0) _elapsed += deltaSeconds;
        return IsDone();
    }
    bool IsDone() const { return HasElapsed(_elapsed, _length); }

    double elapsed() const { return _elapsed; }
    double length() const { return _length; }
    // 0 at the start, 1 when done (and for a length <= 0); for fill bars.
    float Fraction() const {
        if (IsDone()) return 1.0f;
        return _length > 0 ? float(_elapsed / _length) : 1.0f;
    }

private:
    double _length = 0;
    double _elapsed = 0;
};

}  // namespace engine
