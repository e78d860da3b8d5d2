// One band of wave lengths of the sea on an N × N tile covering `lengthScale` world units: its
// initial spectrum, evolved every frame and transformed back to space into the displacement,
// derivative and turbulence textures. Owns its textures and parameter buffer; shares the compute
// programs, the transform and the noise with the other cascades.
#pragma once

#include <memory>

#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "game/ocean/FastFourierTransform.h"
#include "game/ocean/RowColumnFFT.h"
#include "game/ocean/WavesSettings.h"

namespace game {

class WavesCascade {
public:
    using ShaderPtr = std::shared_ptr<engine::gpu::ComputeShader>;
    using TexturePtr = std::shared_ptr<engine::gpu::RenderTexture>;

    WavesCascade(int size, ShaderPtr initialSpectrumShader, ShaderPtr timeDependentSpectrumShader,
                 ShaderPtr texturesMergerShader, std::shared_ptr<FastFourierTransform> fft,
                 std::shared_ptr<engine::gpu::Texture2D> gaussianNoise);

    // Spectrum of the tile `lengthScale` wide, keeping wave numbers in [lowCutoff, highCutoff]
    // (rad / world unit). Copies settings.lambda. Must run before the first CalculateWavesAtTime.
    void CalculateInitials(WavesSettings& settings, float lengthScale, float lowCutoff, float highCutoff);
    // Evolves to `time` (game seconds) and refreshes Displacement, Derivatives and Turbulence.
    void CalculateWavesAtTime(float time);
    void Dispose();  // releases the parameter buffer
    // The fast path for the frame's work, with this cascade as its cascade `index` (null: the
    // spectrum, FastFourierTransform's stages and the merger, one dispatch each, as built). Set
    // before CalculateInitials.
    void UseFastTransform(std::shared_ptr<RowColumnFFT> fast, int index = 0) {
        fastFft = std::move(fast);
        fastIndex = index;
    }
    bool UsesFastTransform() const { return fastFft != nullptr; }
    // This cascade's part of a fast-path update to `time` (RowColumnFFT::CalculateWavesAtTime for
    // several); counts as the update for the foam's clock (see FoamStep).
    RowColumnFFT::Target FastTarget(float time) {
        return {fastIndex, displacement, derivatives, turbulence, lambda, FoamStep(time)};
    }
    // The same for an update of the displacement alone (RowColumnFFT::displacementOnly), which
    // leaves the foam as it was: not an update for the foam's clock.
    RowColumnFFT::Target DisplacementTarget() const {
        return {fastIndex, displacement, derivatives, turbulence, lambda, 0};
    }

    const TexturePtr& InitialSpectrum() const { return initialSpectrum; }
    const TexturePtr& PrecomputedData() const { return precomputedData; }
    const TexturePtr& Displacement() const { return displacement; }
    const TexturePtr& Derivatives() const { return derivatives; }
    const TexturePtr& Turbulence() const { return turbulence; }
    const std::shared_ptr<engine::gpu::Texture2D>& GaussianNoise() const { return gaussianNoise; }
    float Lambda() const { return lambda; }

    static constexpr int LOCAL_WORK_GROUPS_X = 8;
    static constexpr int LOCAL_WORK_GROUPS_Y = 8;

private:
    const int SIZE_PROP, LENGTH_SCALE_PROP, CUTOFF_HIGH_PROP, CUTOFF_LOW_PROP, NOISE_PROP, H0_PROP, H0K_PROP,
        PRECOMPUTED_DATA_PROP, TIME_PROP, Dx_Dz_PROP, Dy_Dxz_PROP, Dyx_Dyz_PROP, Dxx_Dzz_PROP, LAMBDA_PROP,
        DISPLACEMENT_PROP, DERIVATIVES_PROP, TURBULENCE_PROP;

    int size;  // N
    ShaderPtr initialSpectrumShader;
    ShaderPtr timeDependentSpectrumShader;
    ShaderPtr texturesMergerShader;
    std::shared_ptr<FastFourierTransform> fft;
    std::shared_ptr<RowColumnFFT> fastFft;  // when set, does the whole of CalculateWavesAtTime
    int fastIndex = 0;
    std::shared_ptr<engine::gpu::Texture2D> gaussianNoise;

    int KERNEL_INITIAL_SPECTRUM;
    int KERNEL_CONJUGATE_SPECTRUM;
    int KERNEL_TIME_DEPENDENT_SPECTRUMS;
    int KERNEL_RESULT_TEXTURES;

    TexturePtr initialSpectrum;                                // rgba: h0(k), conj h0(-k)
    TexturePtr precomputedData;                                // rgba: kx, 1/|k|, kz, ω
    TexturePtr displacement;                                   // rgba: x, y, z
    TexturePtr derivatives;                                    // rgba, mips
    TexturePtr turbulence;                                     // rgba, mips
    std::shared_ptr<engine::gpu::ComputeBuffer> paramsBuffer;  // 2 × SpectrumSettings
    TexturePtr buffer;                                         // rg: H0K, then the transforms' ping-pong partner
    TexturePtr DxDz, DyDxz, DyxDyz, DxxDzz;                    // rg complex fields
    float lambda = 0;
    // Seconds since this cascade's previous update, over which its foam recovers: a cascade updated
    // on alternate frames recovers over two frames' time. The frame's step on a first update or
    // when time goes back (recomputed initials, a new sea).
    float FoamStep(float time);
    float lastUpdate = -1;
};

}  // namespace game
