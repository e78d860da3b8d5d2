// The sky told the clock's story: the survival clock turns the sun about its path's X axis and
// switches it off at nightfall (19:00) and on at daybreak (06:00). The sky turns to full night at
// the sun's elevation at nightfall, starts to lighten at its elevation at daybreak, and the moon
// crosses the night opposite the sun.
#pragma once

namespace engine {
class Transform;
}

namespace content {

// `sunPath` is the sun's parent, whose rotation slants the sun's path across the sky.
void TellSkyTheClock(const engine::Transform& sunPath);

// Elevation in degrees of the clock's sun at `secondsSinceMidnight`.
float ClockSunElevation(double secondsSinceMidnight);

}  // namespace content
