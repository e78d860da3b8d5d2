/*
 * Turns a play time into the two baked rows to draw and the blend between them, wrapping looping
 * clips and holding the last frame of the others.
 */
#include "engine/anim/VertexAnimationSet.h"

#include <algorithm>
#include <cmath>

namespace engine {

VertexAnimationFrame VertexAnimationSet::Sample(int clip, float seconds) const {
    const VertexAnimationClip& c = clips[size_t(clip)];
    float x = std::max(seconds, 0.0f) * c.frameRate;
    VertexAnimationFrame f;
    if (c.loop) {
        x = std::fmod(x, float(c.frameCount));
        int a = std::min(int(x), c.frameCount - 1);
        f.frameA = c.firstFrame + a;
        // With 4 frames, x = 3.25 blends the last frame a quarter of the way into the first.
        f.frameB = c.firstFrame + (a + 1) % c.frameCount;
        f.blend = x - float(a);
    } else {
        x = std::min(x, float(c.frameCount - 1));
        int a = int(x);
        f.frameA = c.firstFrame + a;
        f.frameB = c.firstFrame + std::min(a + 1, c.frameCount - 1);
        f.blend = x - float(a);
    }
    return f;
}

}  // namespace engine
