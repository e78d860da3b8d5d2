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

std::vector<float> RandomField(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(size_t(n) * size_t(n) * 2);
    for (float& x : v) x = u(rng);
    return v;
}

std::vector<float> InverseFftw(const std::vector<float>& in, int n) {
    std::vector<float> src = in, out(in.size());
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

using Fields = std::array<std::shared_ptr<RenderTexture>, 4>;

Fields MakeFields(int n, unsigned seed, std::array<std::vector<float>, 4>& values) {
    Fields fields;
    for (int f = 0; f < 4; ++f) {
        fields[size_t(f)] = FastFourierTransform::CreateComputeTexture(n, RenderTextureFormat::RGFloat);
        values[size_t(f)] = RandomField(n, seed + unsigned(f));
        gputest::Upload(*fields[size_t(f)], values[size_t(f)]);
    }
    return fields;
}

}  // namespace

// Each of the four fields must come out as FFTW's inverse transform of its own input (no field
// leaking into another through the shared lines), at every size the fast path takes.
TEST(RowColumnFFT, InverseOfFourFieldsMatchesFftw) {
    REQUIRE_GL();
    for (int n : {16, 64, 256}) {
        RowColumnFFT fast(n, ComputeShader::Load("game/ocean/RowColumnFFT.comp"));
        std::array<std::vector<float>, 4> values;
        const Fields fields = MakeFields(n, unsigned(n), values);
        fast.IFFT2D(fields, false);
        for (int f = 0; f < 4; ++f)
            EXPECT_LT(MaxError(gputest::Download(*fields[size_t(f)], 2), InverseFftw(values[size_t(f)], n)), 1e-5)
                << "N = " << n << ", field " << f;
    }
    EXPECT_FALSE(RowColumnFFT::Supports(512));
    EXPECT_FALSE(RowColumnFFT::Supports(48));
}

// The two paths are interchangeable: with the permute, the fast path gives the stage path's textures.
TEST(RowColumnFFT, PermutedResultIsTheStagePathsResult) {
    REQUIRE_GL();
    const int n = 64;
    RowColumnFFT fast(n, ComputeShader::Load("game/ocean/RowColumnFFT.comp"));
    FastFourierTransform stages(n, ComputeShader::Load("game/ocean/FFT.comp"));
    auto buffer = FastFourierTransform::CreateComputeTexture(n, RenderTextureFormat::RGFloat);
    std::array<std::vector<float>, 4> values, same;
    const Fields a = MakeFields(n, 7, values), b = MakeFields(n, 7, same);
    fast.IFFT2D(a, true);
    for (const auto& field : b) stages.IFFT2D(field, buffer, true, false, true);
    for (int f = 0; f < 4; ++f)
        EXPECT_LT(MaxError(gputest::Download(*a[size_t(f)], 2), gputest::Download(*b[size_t(f)], 2)), 1e-6)
            << "field " << f;
}

// A cascade on the fast path and one on the stage path make the same sea.
TEST(RowColumnFFT, CascadesGiveTheSameSeaOnEitherPath) {
    REQUIRE_GL();
    engine::test::SceneHarness h;
    const int n = 32;
    auto load = [](const char* p) { return ComputeShader::Load(p); };
    auto stages = std::make_shared<FastFourierTransform>(n, load("game/ocean/FFT.comp"));
    auto fast = std::make_shared<RowColumnFFT>(n, load("game/ocean/RowColumnFFT.comp"));
    auto noise = std::make_shared<Texture2D>(n, n, TextureFormat::RGFloat, false);
    const auto values = RandomField(n, 3);
    noise->LoadRawTextureData(std::span<const float>(values));
    noise->Apply();
    std::vector<float> textures[2][3];
    for (int path = 0; path < 2; ++path) {
        game::WavesCascade cascade(n, load("game/ocean/InitialSpectrum.comp"),
                                   load("game/ocean/TimeDependentSpectrum.comp"),
                                   load("game/ocean/WavesTexturesMerger.comp"), stages, noise);
        if (path == 1) cascade.UseFastTransform(fast);
        cascade.CalculateInitials(*game::TestSea(), 40, 0.0001f, 9999);
        cascade.CalculateWavesAtTime(2.5f);
        textures[path][0] = gputest::Download(*cascade.Displacement(), 4);
        textures[path][1] = gputest::Download(*cascade.Derivatives(), 4);
        textures[path][2] = gputest::Download(*cascade.Turbulence(), 4);
    }
    for (int t = 0; t < 3; ++t) EXPECT_LT(MaxError(textures[1][t], textures[0][t]), 1e-4) << "texture " << t;
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
