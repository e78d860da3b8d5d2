// The sea's authored description: gravity, depth, choppiness and two spectra (local wind sea and
// swell). Shared by the waves generator and its cascades; read-only at run time apart from the
// two-record scratch array it packs for the GPU.
#pragma once

#include <array>
#include <memory>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "game/ocean/DisplaySpectrumSettings.h"
#include "game/ocean/GpuSpectrumSettings.h"

namespace game {

class WavesSettings {
public:
    WavesSettings();

    float g = 0;                    // gravitational acceleration, world units / s²
    float depth = 0;                // water depth, world units
    float lambda = 0;               // horizontal displacement (choppiness) factor, copied by each cascade
    DisplaySpectrumSettings local;  // the wind sea
    DisplaySpectrumSettings swell;

    // Sets gravity and depth on `shader`, packs `local` into spectrums[0] and `swell` into
    // spectrums[1], uploads both into `buffer` (2 × 32 bytes, the caller's) and binds it to `kernel`.
    void SetParametersToShader(engine::gpu::ComputeShader& shader, int kernel,
                               const std::shared_ptr<engine::gpu::ComputeBuffer>& buffer);
    void FillSettingsStruct(const DisplaySpectrumSettings& display, SpectrumSettings& settings) const;

    std::array<SpectrumSettings, 2> spectrums;  // scratch, rewritten by every SetParametersToShader

    const int G_PROP;
    const int DEPTH_PROP;
    const int SPECTRUMS_PROP;

private:
    static float JonswapAlpha(float g, float fetch, float windSpeed);
    static float JonswapPeakFrequency(float g, float fetch, float windSpeed);
};

}  // namespace game
