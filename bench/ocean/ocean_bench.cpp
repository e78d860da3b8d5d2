// One frame of the sea's three N = 256 cascades on the GPU (llvmpipe without a GPU), on the stage
// path (FastFourierTransform: one dispatch per butterfly stage) and on the fast path (RowColumnFFT:
// two dispatches per cascade), against FFTW doing the same twelve 256 × 256 single-precision
// inverse transforms on the CPU, in one run; with each GPU transform's largest error against FFTW.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fftw3.h>

#include <cstdio>
#include <map>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/Graphics.h"
#include "engine/time/Time.h"
#include "game/ocean/RowColumnFFT.h"
#include "game/ocean/WavesCascade.h"
#include "game/ocean/WavesGenerator.h"

namespace {

constexpr int N = 256;

struct Sea {
    explicit Sea(bool fastPath) {
        auto settings = std::make_shared<game::WavesSettings>();
        settings->g = 9.81f;
        settings->depth = 60;
        settings->lambda = 1;
        settings->local = {1, 7, -30, 100000, 0.9f, 0.1f, 3.3f, 0.02f};
        settings->swell = {0.6f, 2, 60, 300000, 1, 1, 8, 0.02f};
        auto load = [](const char* p) { return engine::gpu::ComputeShader::Load(p); };
        auto fft = std::make_shared<game::FastFourierTransform>(N, load("game/ocean/FFT.comp"));
        auto fast = std::make_shared<game::RowColumnFFT>(N, load("game/ocean/RowColumnFFT.comp"));
        auto noise = std::make_shared<engine::gpu::Texture2D>(N, N, engine::gpu::TextureFormat::RGFloat, false);
        std::mt19937 rng(1);
        std::normal_distribution<float> normal;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) noise->SetPixel(x, y, engine::Color(normal(rng), normal(rng), 0));
        noise->Apply();
        const float scales[3] = {250, 17, 5};
        const float cut[4] = {0.0001f, 6.2831855f / 17 * 6, 6.2831855f / 5 * 6, 9999};
        for (int i = 0; i < 3; ++i) {
            cascades[i] = std::make_unique<game::WavesCascade>(N, load("game/ocean/InitialSpectrum.comp"),
                                                               load("game/ocean/TimeDependentSpectrum.comp"),
                                                               load("game/ocean/WavesTexturesMerger.comp"), fft, noise);
            if (fastPath) cascades[i]->UseFastTransform(fast);
            cascades[i]->CalculateInitials(*settings, scales[i], cut[i], cut[i + 1]);
        }
        glFinish();
    }
    std::unique_ptr<game::WavesCascade> cascades[3];
};

void RunFrames(benchmark::State& state, Sea& sea) {
    float t = 0;
    for (auto _ : state) {
        for (auto& c : sea.cascades) c->CalculateWavesAtTime(t);
        glFinish();  // the frame's GPU work, not just its queueing
        t += 1.0f / 60;
    }
}

void BM_OceanFrameGpu(benchmark::State& state) {
    if (!engine::gpu::GlContext::EnsureHeadless()) {
        state.SkipWithError("no OpenGL 4.3 context");
        return;
    }
    static Sea sea(false);
    RunFrames(state, sea);
}

void BM_OceanFrameGpuFast(benchmark::State& state) {
    if (!engine::gpu::GlContext::EnsureHeadless()) {
        state.SkipWithError("no OpenGL 4.3 context");
        return;
    }
    static Sea sea(true);
    RunFrames(state, sea);
}
BENCHMARK(BM_OceanFrameGpuFast)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_OceanFrameGpu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TwelveInverseFftw(benchmark::State& state) {
    std::vector<fftwf_complex*> fields(12);
    for (auto& f : fields) f = fftwf_alloc_complex(size_t(N) * N);
    fftwf_plan plan = fftwf_plan_dft_2d(N, N, fields[0], fields[0], FFTW_BACKWARD, FFTW_MEASURE);
    std::mt19937 rng(2);
    std::uniform_real_distribution<float> u(-1, 1);
    for (auto& f : fields)
        for (size_t i = 0; i < size_t(N) * N; ++i) f[i][0] = u(rng), f[i][1] = u(rng);
    for (auto _ : state) {
        for (auto& f : fields) fftwf_execute_dft(plan, f, f);
        benchmark::ClobberMemory();
    }
    fftwf_destroy_plan(plan);
    for (auto& f : fields) fftwf_free(f);
}
BENCHMARK(BM_TwelveInverseFftw)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as usual, then the ratio of the two.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    std::map<std::string, double> ms;
};

// Largest difference of each GPU path's unscaled inverse transform of one random 256² field from
// FFTW's, relative to FFTW's largest value: {stage path, fast path}; negative without GL.
std::pair<double, double> TransformErrors() {
    if (!engine::gpu::GlContext::EnsureHeadless()) return {-1, -1};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> field(size_t(N) * N * 2), want(field.size());
    for (float& v : field) v = u(rng);
    std::vector<float> src = field;
    fftwf_plan plan = fftwf_plan_dft_2d(N, N, reinterpret_cast<fftwf_complex*>(src.data()),
                                        reinterpret_cast<fftwf_complex*>(want.data()), FFTW_BACKWARD, FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    using engine::gpu::RenderTextureFormat;
    auto make = [&] {
        auto t = game::FastFourierTransform::CreateComputeTexture(N, RenderTextureFormat::RGFloat);
        engine::gpu::Texture2D staging(N, N, engine::gpu::TextureFormat::RGFloat, false);
        staging.LoadRawTextureData(std::span<const float>(field));
        staging.Apply();
        engine::gpu::Graphics::CopyTexture(staging, *t);
        return t;
    };
    auto read = [](engine::gpu::RenderTexture& t) {
        std::vector<float> out(size_t(N) * N * 2);
        glBindTexture(GL_TEXTURE_2D, t.PrepareForGpu());
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RG, GL_FLOAT, out.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return out;
    };
    auto error = [&](const std::vector<float>& got) {
        double d = 0, m = 0;
        for (size_t i = 0; i < got.size(); ++i)
            d = std::max(d, double(std::fabs(got[i] - want[i]))), m = std::max(m, double(std::fabs(want[i])));
        return d / m;
    };
    auto load = [](const char* p) { return engine::gpu::ComputeShader::Load(p); };
    game::FastFourierTransform stages(N, load("game/ocean/FFT.comp"));
    auto a = make(), buffer = make();
    stages.IFFT2D(a, buffer, true, false, false);
    game::RowColumnFFT fast(N, load("game/ocean/RowColumnFFT.comp"));
    std::array<std::shared_ptr<engine::gpu::RenderTexture>, 4> fields = {make(), make(), make(), make()};
    fast.IFFT2D(fields, false);
    return {error(read(*a)), error(read(*fields[0]))};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto stage = reporter.ms.find("BM_OceanFrameGpu/min_time:2.000/real_time");
    const auto fast = reporter.ms.find("BM_OceanFrameGpuFast/min_time:2.000/real_time");
    const auto cpu = reporter.ms.find("BM_TwelveInverseFftw/real_time");
    const auto [stageError, fastError] = TransformErrors();
    if (stage != reporter.ms.end() && fast != reporter.ms.end() && cpu != reporter.ms.end()) {
        std::printf("%s\n", engine::gpu::GlContext::Description().c_str());
        std::printf("FFTW, 12 inverse 256x256 transforms: %.2f ms\n", cpu->second);
        std::printf("ocean frame, stage path (3 cascades): %.2f ms, %.1fx FFTW, max error %.1e\n", stage->second,
                    stage->second / cpu->second, stageError);
        std::printf("ocean frame, fast path (3 cascades):  %.2f ms, %.1fx FFTW, max error %.1e\n", fast->second,
                    fast->second / cpu->second, fastError);
    } else {
        for (auto& [name, v] : reporter.ms) std::printf("%s: %.2f ms\n", name.c_str(), v);
    }
    benchmark::Shutdown();
    return 0;
}
