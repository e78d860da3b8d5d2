// SpectrumSettings: one spectrum in the form the initial-spectrum compute program reads, the
// element of the spectrum buffer, so its layout is binding (eight floats, 32 bytes, no gaps).
#pragma once

namespace game {

struct SpectrumSettings {
    float scale = 0;
    float angle = 0;  // wind direction, radians
    float spreadBlend = 0;
    float swell = 0;      // 0.01 .. 1
    float alpha = 0;      // JonswapAlpha
    float peakOmega = 0;  // JonswapPeakFrequency, rad/s
    float gamma = 0;      // peak enhancement
    float shortWavesFade = 0;
};
static_assert(sizeof(SpectrumSettings) == 32, "the compute program reads 32-byte records");

}  // namespace game
