/*
 * Counts frames until updateInterval has passed, then divides by the time really elapsed: three
 * frames of 0.2 s give 3 / 0.6 = 5.0 FPS.
 */
#include "game/ui/FPS.h"

#include <cstdio>

namespace game {

void FPS::Start() {
    lastInterval = Time::realtimeSinceStartup();
    frames = 0;
}

void FPS::Update() {
    ++frames;
    const double now = Time::realtimeSinceStartup();
    if (now < lastInterval + updateInterval) return;
    fps = float(frames / (now - lastInterval));
    lastInterval = now;
    frames = 0;
    if (fpsTarget) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f FPS", double(fps));
        fpsTarget->text = text;
    }
}

}  // namespace game
