// One frame of the sea's three N = 256 cascades on the GPU (llvmpipe without a GPU): on the stage
// path (the spectrum, FastFourierTransform's dispatch per butterfly stage, the merger and
// glGenerateMipmap per cascade) and on the fast path as the window runs it (RowColumnFFT's drawn
// passes: the rows and columns steps drawn for all cascades at once, the merge drawn per cascade,
// compute mips), with its parts timed alone, and the fast path on its compute kernels (as a
// headless run has it, and its undrawn frame: cascade 0 alone), the driver's fixed cost of a
// dispatch and a draw; against FFTW doing the same twelve
// 256 × 256 single-precision inverse transforms on the CPU, in one run. Then each path's largest
// error against FFTW, and how far the two paths' textures are apart.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fftw3.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/time/Time.h"
#include "game/ocean/RowColumnFFT.h"
#include "game/ocean/WavesCascade.h"
#include "game/ocean/WavesGenerator.h"

namespace {

constexpr int N = 256;

std::shared_ptr<engine::gpu::ComputeShader> Load(const char* p) { return engine::gpu::ComputeShader::Load(p); }

struct Sea {
    explicit Sea(bool fastPath, game::RowColumnFFT::Passes passes = game::RowColumnFFT::Passes::Drawn) {
        auto settings = std::make_shared<game::WavesSettings>();
        settings->g = 9.81f;
        settings->depth = 60;
        settings->lambda = 1;
        settings->local = {1, 7, -30, 100000, 0.9f, 0.1f, 3.3f, 0.02f};
        settings->swell = {0.6f, 2, 60, 300000, 1, 1, 8, 0.02f};
        auto fft = std::make_shared<game::FastFourierTransform>(N, Load("game/ocean/FFT.comp"));
        if (fastPath)
            fast = std::make_shared<game::RowColumnFFT>(N, 3, Load("game/ocean/RowColumnFFT.comp"),
                                                        Load("game/ocean/MipChain.comp"), passes);
        auto noise = std::make_shared<engine::gpu::Texture2D>(N, N, engine::gpu::TextureFormat::RGFloat, false);
        std::mt19937 rng(1);
        std::normal_distribution<float> normal;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) noise->SetPixel(x, y, engine::Color(normal(rng), normal(rng), 0));
        noise->Apply();
        const float scales[3] = {250, 17, 5};
        const float cut[4] = {0.0001f, 6.2831855f / 17 * 6, 6.2831855f / 5 * 6, 9999};
        for (int i = 0; i < 3; ++i) {
            cascades[i] = std::make_unique<game::WavesCascade>(N, Load("game/ocean/InitialSpectrum.comp"),
                                                               Load("game/ocean/TimeDependentSpectrum.comp"),
                                                               Load("game/ocean/WavesTexturesMerger.comp"), fft, noise);
            if (fast) cascades[i]->UseFastTransform(fast, i);
            cascades[i]->CalculateInitials(*settings, scales[i], cut[i], cut[i + 1]);
        }
        Frame(0);  // the driver compiles a kernel on its first dispatch: not part of a frame
        glFinish();
    }
    // The frame as WavesGenerator runs it.
    void Frame(float t) {
        if (fast) {
            const game::RowColumnFFT::Target targets[3] = {cascades[0]->FastTarget(t), cascades[1]->FastTarget(t),
                                                           cascades[2]->FastTarget(t)};
            fast->CalculateWavesAtTime(t, targets);
        } else {
            for (auto& c : cascades) c->CalculateWavesAtTime(t);
        }
    }
    std::shared_ptr<game::RowColumnFFT> fast;
    std::unique_ptr<game::WavesCascade> cascades[3];
};

Sea* TheSea(bool fast) {
    if (!engine::gpu::GlContext::EnsureHeadless()) return nullptr;
    static Sea stage(false), quick(true);
    return fast ? &quick : &stage;
}

Sea* ComputedSea() {
    if (!engine::gpu::GlContext::EnsureHeadless()) return nullptr;
    static Sea computed(true, game::RowColumnFFT::Passes::Compute);
    return &computed;
}

void RunFrames(benchmark::State& state, bool fastPath, bool computed = false) {
    Sea* sea = computed ? ComputedSea() : TheSea(fastPath);
    if (!sea) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    float t = 0;
    for (auto _ : state) {
        sea->Frame(t);
        glFinish();  // the frame's GPU work, not just its queueing
        t += 1.0f / 60;
    }
}

void BM_StagePath(benchmark::State& state) { RunFrames(state, false); }
void BM_FastPath(benchmark::State& state) { RunFrames(state, true); }
void BM_FastPathComputed(benchmark::State& state) { RunFrames(state, true, true); }

// One part of the fast path alone: 0 the rows pass, 1 the columns passes, 2 the compute mips,
// 3 glGenerateMipmap in their place.
void BM_FastPart(benchmark::State& state) {
    Sea* sea = TheSea(true);
    if (!sea) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto& f = *sea->fast;
    const int part = int(state.range(0));
    f.skipRows = part != 0;
    f.skipColumns = part != 1;
    f.skipMips = part < 2;
    f.useGlMips = part == 3;
    RunFrames(state, true);
    f.skipRows = f.skipColumns = f.skipMips = f.useGlMips = false;
}

// The drawn fast path with the GPU waited for after each pass: each pass's time (ms a frame). The
// waits add their own cost, so the parts add up to more than a frame of BM_FastPath.
game::RowColumnFFT::PassTimes passTimes;
int passFrames = 0;
void BM_FastPasses(benchmark::State& state) {
    Sea* sea = TheSea(true);
    if (!sea) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    game::RowColumnFFT::PassTimes times;
    sea->fast->passTimes = &times;
    RunFrames(state, true);
    sea->fast->passTimes = nullptr;
    passTimes = times;
    passFrames = int(state.iterations());
}

BENCHMARK(BM_FastPath)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FastPart)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FastPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_FastPathComputed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StagePath)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What the driver costs per operation besides the work (bench/ocean/FixedCost.comp), in µs an
// operation over 16 in a row: 0 a dispatch of one workgroup, 1 a draw of one texel, 2 a draw of
// one texel that reads the one the draw before it wrote.
void BM_FixedCost(benchmark::State& state) {
    if (!engine::gpu::GlContext::EnsureHeadless()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    static auto program = Load("bench/ocean/FixedCost.comp");
    static const std::shared_ptr<engine::gpu::RenderTexture> texels[2] = {game::RowColumnFFT::CreateArray(1, 1, 0),
                                                                          game::RowColumnFFT::CreateArray(1, 1, 0)};
    const int touch = program->FindKernel("Touch"), draw = program->FindKernel("DrawTouch"),
              follow = program->FindKernel("DrawFollow");
    const int mode = int(state.range(0));
    program->SetTexture(touch, engine::gpu::ShaderGlobals::PropertyToID("Target"), texels[0]);
    const int source = engine::gpu::ShaderGlobals::PropertyToID("Source");
    constexpr int OPERATIONS = 16;
    for (auto _ : state) {
        for (int i = 0; i < OPERATIONS; ++i) {
            const engine::gpu::DrawTarget target{texels[i & 1].get(), 0, 0};
            if (mode == 0) program->Dispatch(touch, 1, 1, 1);
            else if (mode == 1) program->Draw(draw, {&target, 1}, 1, 1);
            else {
                program->SetTexture(follow, source, texels[1 - (i & 1)]);
                program->Draw(follow, {&target, 1}, 1, 1);
            }
        }
        glFinish();
    }
    state.counters["us_per_op"] = benchmark::Counter(double(state.iterations()) * OPERATIONS,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedCost)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The frame a headless run makes while nothing is drawn, on the compute kernels: cascade 0's
// displacement alone (what the water queries read back); with 1, the whole cascade without mips
// (as such a frame was made before).
void BM_LeanFrame(benchmark::State& state) {
    Sea* sea = ComputedSea();
    if (!sea) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    auto& f = *sea->fast;
    const bool whole = state.range(0) == 1;
    f.skipMips = true;
    f.displacementOnly = !whole;
    float t = 0;
    for (auto _ : state) {
        const game::RowColumnFFT::Target target[1] = {whole ? sea->cascades[0]->FastTarget(t)
                                                            : sea->cascades[0]->DisplacementTarget()};
        f.CalculateWavesAtTime(t, target);
        glFinish();
        t += 1.0f / 60;
    }
    f.skipMips = f.displacementOnly = false;
}
BENCHMARK(BM_LeanFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred) ms[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    double Find(const std::string& prefix) const {
        for (auto& [name, v] : ms)
            if (name.rfind(prefix, 0) == 0) return v;
        return -1;
    }
    std::map<std::string, double> ms;
};

std::vector<float> Read(engine::gpu::Texture& t, int layer = -1) {
    std::vector<float> out(size_t(N) * N * 4);
    if (layer >= 0) {
        engine::gpu::RenderTexture plain(N, N, 0, engine::gpu::RenderTextureFormat::ARGBFloat);
        plain.Create();
        engine::gpu::Graphics::CopyTexture(t, layer, plain, 0);
        plain.ReadStoredLevel(0, out.data());
    } else {
        out.resize(size_t(N) * N * size_t(t.StoredChannels()));
        t.ReadStoredLevel(0, out.data());
    }
    return out;
}

double Error(const std::vector<float>& got, const std::vector<float>& want) {
    double d = 0, m = 0;
    for (size_t i = 0; i < got.size(); ++i)
        d = std::max(d, double(std::fabs(got[i] - want[i]))), m = std::max(m, double(std::fabs(want[i])));
    return d / m;
}

struct Errors {
    double stage = -1, fast = -1, paths = -1;
};

// Each path's unscaled inverse transform of random 256² fields against FFTW's, relative to FFTW's
// largest value; and the largest difference of the two paths' cascade textures after one frame.
Errors MeasureErrors() {
    Errors e;
    if (!engine::gpu::GlContext::EnsureHeadless()) return e;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1, 1);
    std::vector<float> rgba(size_t(N) * N * 4);
    for (float& v : rgba) v = u(rng);
    std::vector<float> want[2];
    for (int c = 0; c < 2; ++c) {
        std::vector<float> src(size_t(N) * N * 2);
        for (size_t i = 0; i < size_t(N) * N; ++i)
            src[2 * i] = rgba[4 * i + 2 * c], src[2 * i + 1] = rgba[4 * i + 2 * c + 1];
        want[c].resize(src.size());
        fftwf_plan plan =
            fftwf_plan_dft_2d(N, N, reinterpret_cast<fftwf_complex*>(src.data()),
                              reinterpret_cast<fftwf_complex*>(want[c].data()), FFTW_BACKWARD, FFTW_ESTIMATE);
        fftwf_execute(plan);
        fftwf_destroy_plan(plan);
    }
    using engine::gpu::RenderTextureFormat;
    // Stage path: the first complex field in an rg texture.
    std::vector<float> rg(size_t(N) * N * 2);
    for (size_t i = 0; i < size_t(N) * N; ++i) rg[2 * i] = rgba[4 * i], rg[2 * i + 1] = rgba[4 * i + 1];
    auto a = game::FastFourierTransform::CreateComputeTexture(N, RenderTextureFormat::RGFloat);
    auto buffer = game::FastFourierTransform::CreateComputeTexture(N, RenderTextureFormat::RGFloat);
    {
        engine::gpu::Texture2D staging(N, N, engine::gpu::TextureFormat::RGFloat, false);
        staging.LoadRawTextureData(std::span<const float>(rg));
        staging.Apply();
        engine::gpu::Graphics::CopyTexture(staging, *a);
    }
    game::FastFourierTransform stages(N, Load("game/ocean/FFT.comp"));
    stages.IFFT2D(a, buffer, true, false, false);
    std::vector<float> got = Read(*a);
    if (a->StoredChannels() == 4) {  // ES keeps two channels as four
        for (size_t i = 0; i < size_t(N) * N; ++i) got[2 * i] = got[4 * i], got[2 * i + 1] = got[4 * i + 1];
        got.resize(size_t(N) * N * 2);
    }
    e.stage = Error(got, want[0]);
    // Fast path: both complex fields of one layer.
    game::RowColumnFFT fast(N, 1, Load("game/ocean/RowColumnFFT.comp"), Load("game/ocean/MipChain.comp"),
                            game::RowColumnFFT::Passes::Drawn);
    auto input = game::RowColumnFFT::CreateArray(N, 1), output = game::RowColumnFFT::CreateArray(N, 1);
    {
        engine::gpu::Texture2D staging(N, N, engine::gpu::TextureFormat::RGBAFloat, false);
        staging.LoadRawTextureData(std::span<const float>(rgba));
        staging.Apply();
        engine::gpu::RenderTexture plain(N, N, 0, RenderTextureFormat::ARGBFloat);
        plain.Create();
        engine::gpu::Graphics::CopyTexture(staging, plain);
        engine::gpu::Graphics::CopyTexture(plain, 0, *input, 0);
    }
    fast.IFFT2D(input, output, false);
    const std::vector<float> both = Read(*output, 0);
    e.fast = 0;
    for (int c = 0; c < 2; ++c) {
        std::vector<float> field(size_t(N) * N * 2);
        for (size_t i = 0; i < size_t(N) * N; ++i)
            field[2 * i] = both[4 * i + 2 * c], field[2 * i + 1] = both[4 * i + 2 * c + 1];
        e.fast = std::max(e.fast, Error(field, want[c]));
    }
    // The two seas at the same time, from the same calm foam memory, a quarter second after their
    // previous frame (the foam's step).
    Sea* s = TheSea(false);
    Sea* f = TheSea(true);
    for (Sea* sea : {s, f}) {
        sea->Frame(3.0f);
        for (auto& c : sea->cascades) c->Turbulence()->Fill(engine::Color(1, 1, 0, 1));
        sea->Frame(3.25f);
    }
    e.paths = 0;
    for (int c = 0; c < 3; ++c)
        for (auto get :
             {&game::WavesCascade::Displacement, &game::WavesCascade::Derivatives, &game::WavesCascade::Turbulence}) {
            const double d = Error(Read(*((*f->cascades[c]).*get)()), Read(*((*s->cascades[c]).*get)()));
            if (std::getenv("BENCH_OCEAN_DEBUG")) std::printf("cascade %d texture diff %.2e\n", c, d);
            e.paths = std::max(e.paths, d);
        }
    return e;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double stage = reporter.Find("BM_StagePath"), fast = reporter.Find("BM_FastPath/"),
                 cpu = reporter.Find("BM_TwelveInverseFftw");
    const Errors errors = MeasureErrors();
    if (stage > 0 && fast > 0 && cpu > 0) {
        std::printf("%s\n", engine::gpu::GlContext::Description().c_str());
        std::printf("FFTW, 12 inverse 256x256 transforms: %.2f ms\n", cpu);
        std::printf("ocean frame, stage path (3 cascades): %.2f ms, %.1fx FFTW, max error %.1e\n", stage, stage / cpu,
                    errors.stage);
        std::printf("ocean frame, fast path (3 cascades):  %.2f ms, %.1fx FFTW, max error %.1e\n", fast, fast / cpu,
                    errors.fast);
        const double computed = reporter.Find("BM_FastPathComputed");
        if (computed > 0)
            std::printf("  the fast path on its compute kernels instead: %.2f ms, %.1fx FFTW (drawn: %.2fx its time)\n",
                        computed, computed / cpu, fast / computed);
        const char* parts[4] = {"rows pass with the spectrum", "columns passes with the merge", "compute mips",
                                "glGenerateMipmap instead"};
        for (int p = 0; p < 4; ++p) {
            const double ms = reporter.Find("BM_FastPart/" + std::to_string(p));
            if (ms > 0) std::printf("  fast path part, %s: %.2f ms, %.1fx FFTW\n", parts[p], ms, ms / cpu);
        }
        const double lean = reporter.Find("BM_LeanFrame/0"), whole = reporter.Find("BM_LeanFrame/1");
        if (lean > 0 && whole > 0)
            std::printf(
                "  a headless run's undrawn frame (cascade 0's displacement, computed): %.2f ms (the whole "
                "cascade without mips: %.2f ms)\n",
                lean, whole);
        const double dispatch = reporter.Find("BM_FixedCost/0"), draw = reporter.Find("BM_FixedCost/1"),
                     follow = reporter.Find("BM_FixedCost/2");
        if (dispatch > 0 && draw > 0 && follow > 0)
            std::printf(
                "fixed cost, the smallest dispatch %.0f us, draw %.0f us, draw that reads the last one %.0f us\n",
                dispatch / 16, draw / 16, follow / 16);
        std::printf("fast path textures against the stage path's: max difference %.1e\n", errors.paths);
    } else {
        for (auto& [name, v] : reporter.ms) std::printf("%s: %.2f ms\n", name.c_str(), v);
    }
    if (passFrames > 0) {
        std::printf("  each drawn pass, waited for alone (ms a frame):");
        for (int p = 0; p < game::RowColumnFFT::PassTimes::COUNT; ++p)
            std::printf("%s %s %.2f", p ? "," : "", game::RowColumnFFT::PassTimes::Name(p),
                        passTimes.ms[p] / passFrames);
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
