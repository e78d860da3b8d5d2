// The scene component that owns the sea simulation: the shared transform and noise, three wave
// cascades of falling length scales, a read-back of the largest cascade's displacement requested
// every frame, and the water queries answered from that CPU copy.
#pragma once

#include <memory>

#include "engine/gpu/AsyncGPUReadback.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/ContextReset.h"
#include "engine/gpu/Texture2D.h"
#include "game/core/Engine.h"
#include "game/ocean/FastFourierTransform.h"
#include "game/ocean/SeaWorkload.h"
#include "game/ocean/WavesCascade.h"
#include "game/ocean/WavesSettings.h"

namespace game {

class WavesGenerator final : public Component {
    ENGINE_COMPONENT(WavesGenerator)
public:
    // Water queries, from the latest completed read-back of cascade 0 ---------------------------
    // Displacement of the surface over (x, z); y is ignored; repeats every lengthScale0.
    Vector3 GetWaterDisplacement(Vector3 position) const;
    // Height of the surface over (x, z), undoing the horizontal displacement by fixed-point steps.
    float GetWaterHeight(Vector3 position) const;

    // Configuration (authored) ---------------------------------------------------------------------
    int size = 256;  // texel edge N of every cascade and of the transform; power of two, >= 16
    std::shared_ptr<WavesSettings> wavesSettings;
    bool alwaysRecalculateInitials = false;  // recompute the initial spectra every frame
    // The frame's work on RowColumnFFT (the spectrum fused into the rows pass, the merge into the
    // columns pass, compute mips) instead of the cascades' dispatch per step; same textures. Used
    // for N from 16 to 256.
    bool fastTransform = true;
    std::shared_ptr<engine::gpu::ComputeShader> fastFftShader;  // game/ocean/RowColumnFFT.comp
    std::shared_ptr<engine::gpu::ComputeShader> mipShader;      // game/ocean/MipChain.comp
    // Measure the first frames' sea work and, on a device that cannot afford it, update the
    // short-wave cascades on alternate frames or make the tiles smaller (see SeaWorkload; `size`
    // follows). Off: every cascade every frame at `size`.
    bool adaptWorkload = true;
    SeaWorkload workload;
    // In a frame that is not drawn (App::DrawsFrames false: a headless run between its pictures),
    // update cascade 0 alone and without mips: the water queries read only its displacement. Off:
    // every frame computes everything, drawn or not.
    bool leanUndrawnFrames = true;
    float lengthScale0 = 250;  // world units covered by cascade 0 (the longest waves)
    float lengthScale1 = 17;
    float lengthScale2 = 5;  // the shortest waves
    std::shared_ptr<engine::gpu::ComputeShader> fftShader;
    std::shared_ptr<engine::gpu::ComputeShader> initialSpectrumShader;
    std::shared_ptr<engine::gpu::ComputeShader> timeDependentSpectrumShader;
    std::shared_ptr<engine::gpu::ComputeShader> texturesMergerShader;

    // Built at creation, or earlier by Prepare ----------------------------------------------------
    // Builds the transform, the noise and the cascades and computes the initial spectra: the heavy
    // part of creation, which a scene load runs as a load step. Creation then does nothing more.
    void Prepare();
    // Takes the workload's measurement at once, before play (a load step, after Prepare): runs a
    // drawn frame's full work, timed on the GPU, until the workload decides, building the cascades
    // anew at each smaller size it chooses (a few frames' work at each size tried). Play then
    // starts at the size it keeps, and its first frames measure nothing. Does nothing without
    // adaptWorkload, or once the workload has decided.
    void MeasureWorkload();
    std::shared_ptr<WavesCascade> cascade0, cascade1, cascade2;
    const std::shared_ptr<engine::gpu::Texture2D>& PhysicsReadback() const { return physicsReadback; }
    const std::shared_ptr<engine::gpu::Texture2D>& GaussianNoise() const { return gaussianNoise; }

    // Global shader floats holding the three length scales (for the ocean material).
    static constexpr const char* LENGTH_SCALE0_GLOBAL = "LengthScale0";
    static constexpr const char* LENGTH_SCALE1_GLOBAL = "LengthScale1";
    static constexpr const char* LENGTH_SCALE2_GLOBAL = "LengthScale2";
    // The optional precomputed noise: folder + prefix + N + separator + N, e.g. for N = 256
    // "Noise/GaussianNoiseTexture256x256".
    static constexpr const char* NOISE_FOLDER = "Noise/";
    static constexpr const char* NOISE_PREFIX = "GaussianNoiseTexture";
    static constexpr const char* NOISE_SEPARATOR = "x";

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    friend struct WavesGeneratorProbe;  // tests

    void InitialiseCascades();
    // The transforms, noise and cascades at `size`, their initial spectra and every cascade's
    // textures at the current time (safe in a paused frame: the foam's step is then 0).
    void BuildCascades();
    void CalculateEveryCascade(float time);
    // One frame's work: cascade 0, and the others this frame updates (all in a drawn frame, or on
    // alternate frames); the mip chains only for a drawn frame.
    void CalculateFrame(float time, int64_t frame, bool drawn);
    // One full-rate frame's work took `seconds`: the workload hears of it, and a smaller size it
    // chooses is built at once.
    void RecordWork(double seconds);
    std::shared_ptr<engine::gpu::Texture2D> GetNoiseTexture(int size) const;
    std::shared_ptr<engine::gpu::Texture2D> GenerateNoiseTexture(int size, bool saveIntoAssetFile) const;
    static float NormalRandom();
    void RequestReadbacks();
    void OnCompleteReadback(engine::gpu::AsyncGPUReadbackRequest& request);
    static void OnCompleteReadback(engine::gpu::AsyncGPUReadbackRequest& request, engine::gpu::Texture2D* texture);

    std::shared_ptr<engine::gpu::Texture2D> gaussianNoise;
    std::shared_ptr<FastFourierTransform> fft;
    std::shared_ptr<RowColumnFFT> fastFft;                    // null on the stage path
    std::shared_ptr<engine::gpu::Texture2D> physicsReadback;  // N × N, RGBA float, flat until a read-back lands
    bool _simulating = false;  // false when no GPU compute is available: queries then answer 0
    // A new GL context holds none of the cascades' GPU-only textures (spectra, twiddles, foam):
    // they are built again there, from the same noise.
    // (A copy of the component starts without it: it subscribes when it prepares.)
    struct RestoreHook {
        engine::gpu::ContextReset::Hook hook;
        RestoreHook() = default;
        RestoreHook(const RestoreHook&) {}
        RestoreHook& operator=(const RestoreHook&) { return *this; }
    } _restoreHook;
    bool _prepared = false;
};

}  // namespace game
