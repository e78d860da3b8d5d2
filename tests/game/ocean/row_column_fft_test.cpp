#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "game/ocean/FastFourierTransform.h"
#include "game/ocean/RowColumnFFT.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine::gpu;
using game::FastFourierTransform;
using game::RowColumnFFT;

namespace {

std::shared_ptr<ComputeShader> Load(const char* path) { return ComputeShader::Load(path); }

std::shared_ptr<RowColumnFFT> Fast(int n, int cascades, RowColumnFFT::Passes passes = RowColumnFFT::DefaultPasses()) {
    return std::make_shared<RowColumnFFT>(n, cascades, Load("game/ocean/RowColumnFFT.comp"),
                                          Load("game/ocean/MipChain.comp"), passes);
}

// Both ways of running the fast path: the drawn passes (a window's default), the compute kernels.
constexpr RowColumnFFT::Passes PASSES[2] = {RowColumnFFT::Passes::Drawn, RowColumnFFT::Passes::Compute};
const char* Name(RowColumnFFT::Passes p) { return p == RowColumnFFT::Passes::Drawn ? "drawn" : "compute"; }

std::vector<float> RandomValues(size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(count);
    for (float& x : v) x = u(rng);
    return v;
}

// An n × n field of two-channel noise in [-1, 1), as the cascades' initial spectra take it.
std::shared_ptr<Texture2D> NoiseTexture(int n, unsigned seed) {
    auto noise = std::make_shared<Texture2D>(n, n, TextureFormat::RGFloat, false);
    const auto values = RandomValues(size_t(n) * n * 2, seed);
    noise->LoadRawTextureData(std::span<const float>(values));
    noise->Apply();
    return noise;
}

// FFTW's unscaled inverse of one n × n complex field: complex c (0 or 1) of every rgba texel.
std::vector<float> InverseFftw(const std::vector<float>& rgba, int n, int c) {
    std::vector<float> src(size_t(n) * n * 2), out(src.size());
    for (size_t i = 0; i < size_t(n) * n; ++i)
        src[2 * i] = rgba[4 * i + 2 * c], src[2 * i + 1] = rgba[4 * i + 2 * c + 1];
    fftwf_plan plan = fftwf_plan_dft_2d(n, n, reinterpret_cast<fftwf_complex*>(src.data()),
                                        reinterpret_cast<fftwf_complex*>(out.data()), FFTW_BACKWARD, FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    return out;
}

// Largest difference relative to the largest value of `want`.
double MaxError(const std::vector<float>& got, const std::vector<float>& want) {
    double diff = 0, scale = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        diff = std::max(diff, double(std::fabs(got[i] - want[i])));
        scale = std::max(scale, double(std::fabs(want[i])));
    }
    return diff / scale;
}

std::vector<float> DownloadLayer(RenderTexture& array, int layer) {
    RenderTexture plain(array.width(), array.height(), 0, RenderTextureFormat::ARGBFloat);
    plain.Create();
    Graphics::CopyTexture(array, layer, plain, 0);
    return gputest::Download(plain, 4);
}

void UploadLayer(RenderTexture& array, int layer, const std::vector<float>& rgba) {
    RenderTexture plain(array.width(), array.height(), 0, RenderTextureFormat::ARGBFloat);
    plain.Create();
    gputest::Upload(plain, rgba);
    Graphics::CopyTexture(plain, 0, array, layer);
}

}  // namespace

// Every layer (two complex fields per texel) comes out as FFTW's inverse of its own input, at every
// line length the fast path has kernels for, with and without undoing the centred order, drawn and
// computed; no field leaks into another through the shared lines.
TEST(RowColumnFFT, TransformOfEveryLayerMatchesFftw) {
    REQUIRE_GL();
    EXPECT_EQ(RowColumnFFT::DefaultPasses(), RowColumnFFT::Passes::Compute) << "a headless context computes";
    for (auto passes : PASSES)
        for (int n : {16, 32, 64, 128, 256})
            for (bool permute : {false, true}) {
                auto fast = Fast(n, 2, passes);
                auto input = RowColumnFFT::CreateArray(n, 3), output = RowColumnFFT::CreateArray(n, 3);
                std::vector<float> values[3];
                for (int layer = 0; layer < 3; ++layer) {
                    values[layer] = RandomValues(size_t(n) * n * 4, unsigned(n + layer));
                    UploadLayer(*input, layer, values[layer]);
                }
                fast->IFFT2D(input, output, permute);
                for (int layer = 0; layer < 3; ++layer) {
                    const auto got = DownloadLayer(*output, layer);
                    for (int c = 0; c < 2; ++c) {
                        auto want = InverseFftw(values[layer], n, c);
                        std::vector<float> field(want.size());
                        for (size_t i = 0; i < size_t(n) * n; ++i) {
                            const float sign = permute && ((i % size_t(n) + i / size_t(n)) & 1) ? -1.0f : 1.0f;
                            field[2 * i] = got[4 * i + 2 * c] * sign, field[2 * i + 1] = got[4 * i + 2 * c + 1] * sign;
                        }
                        EXPECT_LT(MaxError(field, want), 1e-5) << Name(passes) << ", N = " << n << ", layer " << layer
                                                               << ", field " << c << (permute ? ", permuted" : "");
                    }
                }
            }
    EXPECT_FALSE(RowColumnFFT::Supports(512));
    EXPECT_FALSE(RowColumnFFT::Supports(48));
    EXPECT_FALSE(RowColumnFFT::Supports(8));
}

// The fused passes make the stage path's sea: three cascades of different length scales, updated
// together by one rows pass and then only two of them (the alternate-frame case, which skips a
// cascade in the middle), over two frames so the foam memory carries over, with another fast path
// of the same size run in between; every mip level the ocean samples included; drawn and computed.
TEST(RowColumnFFT, FusedPassesGiveTheStagePathsTextures) {
    REQUIRE_GL();
    for (auto passes : PASSES) {
        engine::test::SceneHarness h;
        const int n = 64;
        auto stages = std::make_shared<FastFourierTransform>(n, Load("game/ocean/FFT.comp"));
        auto fast = Fast(n, 3, passes);
        auto noise = NoiseTexture(n, 3);
        const float scales[3] = {40, 11, 3};
        std::unique_ptr<game::WavesCascade> cascades[2][3];
        for (int path = 0; path < 2; ++path)
            for (int c = 0; c < 3; ++c) {
                auto& cascade = cascades[path][c];
                cascade = std::make_unique<game::WavesCascade>(
                    n, Load("game/ocean/InitialSpectrum.comp"), Load("game/ocean/TimeDependentSpectrum.comp"),
                    Load("game/ocean/WavesTexturesMerger.comp"), stages, noise);
                if (path == 1) cascade->UseFastTransform(fast, c);
                cascade->CalculateInitials(*game::TestSea(), scales[c], c == 0 ? 0.0001f : 0.5f, 9999);
            }
        const float times[2] = {2.5f, 2.6f};
        // Another sea of the same size shares the program: it runs in between and must not leave its
        // arrays bound for this one.
        auto other = Fast(n, 1, passes);
        auto otherInput = RowColumnFFT::CreateArray(n, 2), otherOutput = RowColumnFFT::CreateArray(n, 2);
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 1) other->IFFT2D(otherInput, otherOutput, true);
            std::array<RowColumnFFT::Target, 3> targets;
            size_t count = 0;
            for (int c = 0; c < 3; ++c) {
                if (frame == 1 && c == 1) continue;
                cascades[0][c]->CalculateWavesAtTime(times[frame]);
                targets[count++] = cascades[1][c]->FastTarget(times[frame]);
            }
            fast->CalculateWavesAtTime(times[frame], {targets.data(), count});
        }
        // Differences against the largest value of level 0: the small levels of a derivative average
        // out to nearly 0, where a relative error means nothing.
        const auto difference = [](RenderTexture& got, RenderTexture& want, int level) {
            const auto top = gputest::Download(want, 4);
            double scale = 0, diff = 0;
            for (float v : top) scale = std::max(scale, double(std::fabs(v)));
            const auto g = gputest::Download(got, 4, level), w = gputest::Download(want, 4, level);
            for (size_t i = 0; i < g.size(); ++i) diff = std::max(diff, double(std::fabs(g[i] - w[i])));
            return diff / scale;
        };
        for (int c = 0; c < 3; ++c) {
            const auto& a = *cascades[0][c];
            const auto& b = *cascades[1][c];
            EXPECT_LT(difference(*b.Displacement(), *a.Displacement(), 0), 1e-4)
                << Name(passes) << ", cascade " << c << " displacement";
            for (int level = 0; level < a.Derivatives()->mipCount(); ++level) {
                EXPECT_LT(difference(*b.Derivatives(), *a.Derivatives(), level), 1e-4)
                    << Name(passes) << ", cascade " << c << " derivatives, level " << level;
                EXPECT_LT(difference(*b.Turbulence(), *a.Turbulence(), level), 1e-4)
                    << Name(passes) << ", cascade " << c << " turbulence, level " << level;
            }
        }
        EXPECT_TRUE(h.problems().empty()) << h.problems().front();
    }
}

// OpenGL ES 3.1 promises a compute kernel 4 image uniforms (a read-write image counts twice there):
// every kernel of the sea's programs keeps within that, on the API this run uses.
TEST(RowColumnFFT, EveryOceanKernelFitsTheImageUniformsEsPromises) {
    REQUIRE_GL();
    for (const char* path : {"game/ocean/RowColumnFFT.comp", "game/ocean/MipChain.comp", "game/ocean/FFT.comp",
                             "game/ocean/InitialSpectrum.comp", "game/ocean/TimeDependentSpectrum.comp",
                             "game/ocean/WavesTexturesMerger.comp"}) {
        auto program = Load(path);
        ASSERT_TRUE(program && program->CompileAll()) << path;
        for (int k = 0; program->GetKernelThreadGroupSizes(k)[0] > 0; ++k)
            EXPECT_LE(program->ImageUniformCount(k), ComputeShader::PORTABLE_IMAGE_UNIFORMS)
                << path << " kernel " << k << " (" << program->ImageUniformCount(k) << ")";
    }
}

// Foam recovers over the time since the cascade's own previous update, not over one frame: a
// cascade updated on alternate frames (or after any gap) loses its foam as fast as one updated every
// frame. On both paths: from no foam, a calm sea (Jacobian about 1) recovers 0.5 per second.
TEST(RowColumnFFT, FoamRecoversOverTheTimeSinceTheCascadesLastUpdate) {
    REQUIRE_GL();
    engine::test::SceneHarness h;
    const int n = 16;
    auto stages = std::make_shared<FastFourierTransform>(n, Load("game/ocean/FFT.comp"));
    auto fast = Fast(n, 1, RowColumnFFT::Passes::Drawn);
    auto noise = NoiseTexture(n, 5);
    auto calm = game::TestSea();
    calm->local.scale = calm->swell.scale = 1e-6f;
    auto computed = Fast(n, 1, RowColumnFFT::Passes::Compute);
    for (int path = 0; path < 3; ++path) {  // stages, drawn, computed
        const bool fastPath = path > 0;
        game::WavesCascade cascade(n, Load("game/ocean/InitialSpectrum.comp"),
                                   Load("game/ocean/TimeDependentSpectrum.comp"),
                                   Load("game/ocean/WavesTexturesMerger.comp"), stages, noise);
        if (fastPath) cascade.UseFastTransform(path == 1 ? fast : computed, 0);
        cascade.CalculateInitials(*calm, 40, 0.0001f, 9999);
        cascade.CalculateWavesAtTime(1.0f);
        cascade.Turbulence()->Fill(engine::Color(0, 1, 0, 1));
        cascade.CalculateWavesAtTime(1.4f);  // 0.4 s later, whatever the frame's step
        const auto turbulence = gputest::Download(*cascade.Turbulence(), 4);
        double foam = 0;
        for (size_t i = 0; i < turbulence.size(); i += 4) foam += turbulence[i];
        foam /= double(turbulence.size() / 4);
        EXPECT_NEAR(foam, 0.2, 0.01) << (path == 0 ? "stage path" : path == 1 ? "drawn" : "computed");
    }
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
