// Shared by the render tests: measurements of the pixels a renderer drew (the renderer itself and
// REQUIRE_GL come from tests/support/RenderFixture.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/SceneRenderer.h"
#include "tests/support/RenderFixture.h"

namespace engine::test {

// A frame as read back: RGBA8, top row first.
struct Frame {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;

    bool Read(SceneRenderer& r) { return r.ReadPixels(rgba, width, height); }
    // Pixel at screen coordinates (origin bottom-left, as the engine's screen points).
    const uint8_t* At(int x, int yFromBottom) const {
        return rgba.data() + (size_t(height - 1 - yFromBottom) * size_t(width) + size_t(x)) * 4;
    }
    // Mean of (r + g + b) / 3 over the pixels of [x0, x1) × [y0, y1) in screen coordinates, 0..255.
    double MeanBrightness(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = At(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
            }
        return n ? sum / n : 0;
    }
    double MeanBrightness() const { return MeanBrightness(0, 0, width, height); }
    // Share of pixels in the rectangle that differ from `reference` by more than `tolerance` in any channel.
    double ShareDifferentFrom(int x0, int y0, int x1, int y1, const uint8_t reference[3], int tolerance = 12) const {
        int n = 0, different = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x, ++n) {
                const uint8_t* p = At(x, y);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(p[c]) - int(reference[c])) > tolerance) {
                        ++different;
                        break;
                    }
            }
        return n ? double(different) / n : 0;
    }
};

}  // namespace engine::test
