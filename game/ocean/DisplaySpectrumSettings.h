// One wave spectrum as it is authored, in physical terms (eight floats, in this order).
#pragma once

namespace game {

struct DisplaySpectrumSettings {
    float scale = 0;            // overall amplitude factor
    float windSpeed = 0;        // same length and time units as g
    float windDirection = 0;    // degrees
    float fetch = 0;            // same length unit as g
    float spreadBlend = 0;      // 0 broad cos², 1 frequency-dependent cos-2s spreading
    float swell = 0;            // used clamped to 0.01 .. 1
    float peakEnhancement = 0;  // JONSWAP gamma
    float shortWavesFade = 0;   // world units; waves much shorter than this fade out
};

}  // namespace game
