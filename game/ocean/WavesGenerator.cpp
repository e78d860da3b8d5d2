#include "game/ocean/WavesGenerator.h"

#include <array>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gpu/TextureResources.h"

namespace game {

using engine::gpu::AsyncGPUReadback;
using engine::gpu::AsyncGPUReadbackRequest;
using engine::gpu::Texture2D;
using engine::gpu::TextureFormat;

void WavesGenerator::Awake() { Prepare(); }

void WavesGenerator::Prepare() {
    if (_prepared) return;
    _prepared = true;
    App::SetTargetFrameRate(-1);
    physicsReadback = std::make_shared<Texture2D>(size, size, TextureFormat::RGBAFloat, false);
    if (!wavesSettings || !fftShader || !initialSpectrumShader || !timeDependentSpectrumShader ||
        !texturesMergerShader) {
        Log::Error("WavesGenerator on " + gameObject()->name +
                   ": missing spectrum settings or compute programs; the sea stays flat");
        return;
    }
    // A machine without GPU compute plays on with a flat, unsimulated sea: expected, not a fault.
    if (!engine::gpu::GlContext::EnsureHeadless()) {
        Log::Info("WavesGenerator: no GPU compute on this machine; the sea stays flat");
        return;
    }
    BuildCascades();
    workload.Start(size);
    _simulating = true;
    _restoreHook.hook = engine::gpu::ContextReset::Subscribe(engine::gpu::ContextReset::Phase::Restore, [this] {
        if (_simulating) BuildCascades();  // the ocean's material follows the new textures (OceanGeometry)
    });
}

void WavesGenerator::BuildCascades() {
    for (auto* cascade : {&cascade0, &cascade1, &cascade2})
        if (*cascade) (*cascade)->Dispose();
    if (physicsReadback->width() != size)
        physicsReadback = std::make_shared<Texture2D>(size, size, TextureFormat::RGBAFloat, false);
    fft = std::make_shared<FastFourierTransform>(size, fftShader);
    if (!gaussianNoise || gaussianNoise->width() != size) gaussianNoise = GetNoiseTexture(size);
    for (auto* cascade : {&cascade0, &cascade1, &cascade2})
        *cascade = std::make_shared<WavesCascade>(size, initialSpectrumShader, timeDependentSpectrumShader,
                                                  texturesMergerShader, fft, gaussianNoise);
    fastFft = nullptr;
    if (fastTransform && fastFftShader && mipShader && RowColumnFFT::Supports(size)) {
        fastFft = std::make_shared<RowColumnFFT>(size, 3, fastFftShader, mipShader);
        int index = 0;
        for (auto* cascade : {&cascade0, &cascade1, &cascade2}) (*cascade)->UseFastTransform(fastFft, index++);
    }
    InitialiseCascades();
    // New storage holds nothing (or whatever the driver's memory held) until computed, and it is
    // drawn and read back before the next Update when built between frames or after this frame's
    // work. With the short waves taking turns, one cascade would otherwise wait a frame more.
    CalculateEveryCascade(float(Time::time()));
}

void WavesGenerator::CalculateEveryCascade(float t) {
    if (fastFft) {
        const std::array<RowColumnFFT::Target, 3> targets{cascade0->FastTarget(t), cascade1->FastTarget(t),
                                                          cascade2->FastTarget(t)};
        fastFft->CalculateWavesAtTime(t, targets);
    } else {
        for (auto* cascade : {&cascade0, &cascade1, &cascade2}) (*cascade)->CalculateWavesAtTime(t);
    }
}

void WavesGenerator::InitialiseCascades() {
    const float boundary1 = 6.2831855f / lengthScale1 * 6.0f;
    const float boundary2 = 6.2831855f / lengthScale2 * 6.0f;
    cascade0->CalculateInitials(*wavesSettings, lengthScale0, 0.0001f, boundary1);
    cascade1->CalculateInitials(*wavesSettings, lengthScale1, boundary1, boundary2);
    cascade2->CalculateInitials(*wavesSettings, lengthScale2, boundary2, 9999.0f);
    engine::gpu::ShaderGlobals::SetGlobalFloat(LENGTH_SCALE0_GLOBAL, lengthScale0);
    engine::gpu::ShaderGlobals::SetGlobalFloat(LENGTH_SCALE1_GLOBAL, lengthScale1);
    engine::gpu::ShaderGlobals::SetGlobalFloat(LENGTH_SCALE2_GLOBAL, lengthScale2);
}

void WavesGenerator::Update() {
    if (!_simulating) return;
    if (alwaysRecalculateInitials) InitialiseCascades();
    const float t = float(Time::time());
    const int64_t frame = Time::frameCount();
    const auto start = std::chrono::steady_clock::now();
    // A frame nobody draws needs only what the water queries read: cascade 0's displacement (read
    // back), without the slopes, foam and mip chains that only the drawn surface samples (the
    // compute kernels write the displacement alone; the drawn passes all of cascade 0 but its mips).
    // A drawn frame brings every cascade up to date; the foam recovers over the time since the
    // cascade's own last update (WavesCascade::FoamStep).
    const bool drawn = !leanUndrawnFrames || App::DrawsFrames();
    CalculateFrame(t, frame, drawn);
    // The cost measured is that of a drawn frame's full work; lean frames tell nothing about it.
    if (adaptWorkload && workload.Measuring() && drawn) {
        // Only while measuring: waiting for the GPU every frame would serialise CPU and GPU.
        engine::gpu::Graphics::Finish();
        RecordWork(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    RequestReadbacks();
}

void WavesGenerator::CalculateFrame(float t, int64_t frame, bool drawn) {
    if (fastFft && !drawn && fastFft->passes() == RowColumnFFT::Passes::Compute) {
        // Cascade 0's displacement alone, from half its transforms; its foam waits for a drawn frame.
        const RowColumnFFT::Target target = cascade0->DisplacementTarget();
        fastFft->displacementOnly = true;
        fastFft->CalculateWavesAtTime(t, {&target, 1});
        fastFft->displacementOnly = false;
    } else if (fastFft) {
        // One rows pass for every cascade updated this frame.
        std::array<RowColumnFFT::Target, 3> targets;
        size_t count = 0;
        int index = 0;
        for (auto* cascade : {&cascade0, &cascade1, &cascade2}) {
            if (index == 0 || (drawn && workload.Updates(index, frame))) targets[count++] = (*cascade)->FastTarget(t);
            ++index;
        }
        fastFft->skipMips = !drawn;
        fastFft->CalculateWavesAtTime(t, {targets.data(), count});
        fastFft->skipMips = false;
    } else {
        cascade0->CalculateWavesAtTime(t);
        if (drawn && workload.Updates(1, frame)) cascade1->CalculateWavesAtTime(t);
        if (drawn && workload.Updates(2, frame)) cascade2->CalculateWavesAtTime(t);
    }
}

void WavesGenerator::MeasureWorkload() {
    if (!_simulating || !adaptWorkload) return;
    const float t = float(Time::time());  // the same sea each time: the foam's step is 0
    // Ends: every size takes WARMUP_FRAMES + MEASURED_FRAMES runs, and the size only halves.
    while (workload.Measuring()) {
        const auto start = std::chrono::steady_clock::now();
        CalculateEveryCascade(t);
        engine::gpu::Graphics::Finish();
        RecordWork(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // With the short waves on alternate frames, play runs the passes over two cascades, not the
    // measured three: a software renderer compiles those at their first use (about 0.2 s), so once
    // for each kind of frame here, at the same time, so the sea does not change.
    if (workload.AlternateShortWaves())
        for (int64_t frame : {0, 1}) CalculateFrame(t, frame, true);
}

void WavesGenerator::RecordWork(double seconds) {
    workload.Record(seconds);
    const auto ms = [](double s) { return std::to_string(std::llround(s * 1000)) + " ms"; };
    if (workload.Size() != size) {
        Log::Info("WavesGenerator: the sea's work measured " + ms(workload.MeasuredSeconds()) + " a frame at " +
                  std::to_string(size) + "², over its budget of " + ms(workload.Budget()) + "; the cascades go to " +
                  std::to_string(workload.Size()) + "²");
        size = workload.Size();
        BuildCascades();  // the ocean's material follows the new textures (OceanGeometry)
    } else if (!workload.Measuring()) {
        Log::Info("WavesGenerator: the sea's work measured " + ms(workload.MeasuredSeconds()) + " a frame at " +
                  std::to_string(size) + "² against a budget of " + ms(workload.Budget()) + "; " +
                  (workload.AlternateShortWaves() ? "the short-wave cascades update on alternate frames"
                                                  : "every cascade updates every frame"));
    }
}

void WavesGenerator::OnDestroy() {
    _restoreHook.hook.Reset();
    for (auto* cascade : {&cascade0, &cascade1, &cascade2})
        if (*cascade) (*cascade)->Dispose();
}

void WavesGenerator::RequestReadbacks() {
    // The generator may be gone by the time the copy lands (the request outlives a destroyed
    // component within its scene), so the callback holds a checked handle.
    AsyncGPUReadback::Request(*cascade0->Displacement(), 0, TextureFormat::RGBAFloat,
                              [self = Ref<WavesGenerator>(this)](AsyncGPUReadbackRequest& request) {
                                  if (WavesGenerator* g = self.Get()) g->OnCompleteReadback(request);
                              });
}

void WavesGenerator::OnCompleteReadback(AsyncGPUReadbackRequest& request) {
    OnCompleteReadback(request, physicsReadback.get());
}

void WavesGenerator::OnCompleteReadback(AsyncGPUReadbackRequest& request, Texture2D* texture) {
    if (request.hasError()) {
        Log::Info("WavesGenerator: " + request.error() + "; the water queries keep the previous copy");
        return;
    }
    // A copy requested before the cascades changed size is of no use to the new tile.
    if (texture && request.GetData<float>().size() == size_t(texture->width()) * size_t(texture->height()) * 4) {
        texture->LoadRawTextureData(request.GetData<float>());
        texture->Apply();
    }
}

Vector3 WavesGenerator::GetWaterDisplacement(Vector3 position) const {
    const Color c = physicsReadback->GetPixelBilinear(position.x / lengthScale0, position.z / lengthScale0);
    return {c.r, c.g, c.b};
}

float WavesGenerator::GetWaterHeight(Vector3 position) const {
    Vector3 displacement = GetWaterDisplacement(position);
    displacement = GetWaterDisplacement(position - displacement);
    displacement = GetWaterDisplacement(position - displacement);
    return GetWaterDisplacement(position - displacement).y;
}

std::shared_ptr<Texture2D> WavesGenerator::GetNoiseTexture(int size) const {
    const std::string n = std::to_string(size);
    const std::string path = std::string(NOISE_FOLDER) + NOISE_PREFIX + n + NOISE_SEPARATOR + n;
    if (auto found = engine::gpu::TextureResources::Load(path)) return found;
    return GenerateNoiseTexture(size, false);
}

std::shared_ptr<Texture2D> WavesGenerator::GenerateNoiseTexture(int size, bool /*saveIntoAssetFile*/) const {
    auto noise = std::make_shared<Texture2D>(size, size, TextureFormat::RGFloat, false, true);
    noise->filterMode = engine::gpu::FilterMode::Point;
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            const float first = NormalRandom();
            noise->SetPixel(x, y, Color(first, NormalRandom(), 0, 0));
        }
    noise->Apply();
    return noise;
}

// Box–Muller, cosine branch. The uniform source can return exactly 0, whose logarithm is -inf; the
// draw is raised to the source's resolution (2^-24), so the largest value is about 5.8 sigma.
float WavesGenerator::NormalRandom() {
    const float u1 = Random::value();
    const float u2 = std::max(Random::value(), 1.0f / 16777216.0f);
    return std::cos(6.2831855f * u1) * std::sqrt(-2.0f * std::log(u2));
}

}  // namespace game
