/*
 * Checks the compute-shader Fourier transform against FFTW on the CPU. A seeded random complex
 * field is uploaded to a texture, transformed on the GPU, downloaded and compared with FFTW's
 * answer by relative error. The transform works on a pair of equally sized textures, and a flag
 * chooses which of the two ends up with the result, so the tests look at both. Each test needs a
 * GL context and asks for it before creating any texture.
 */
#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/gpu/GlContext.h"
#include "game/ocean/FastFourierTransform.h"
#include "tests/engine/gpu/GpuTestSupport.h"

using namespace engine::gpu;
using game::FastFourierTransform;

namespace {

// Values are interleaved as real, imaginary, row by row, so n = 16 gives 16 * 16 * 2 = 512 floats.
// The seed makes a failure repeatable.
std::vector<float> RandomField(int n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    std::vector<float> v(size_t(n) * size_t(n) * 2);
    for (float& x : v) x = u(rng);
    return v;
}

// FFTW's unnormalised 2D DFT of a row-major complex field (the oracle).
std::vector<float> Fftw(const std::vector<float>& in, int n, int sign) {
    // FFTW takes a non-const input, hence the copy. Planning after the data is in place works only
    // because FFTW_ESTIMATE leaves the arrays alone; a measuring planner flag would overwrite
    // them.
    std::vector<float> src = in, out(in.size());
    auto* a = reinterpret_cast<fftwf_complex*>(src.data());
    auto* b = reinterpret_cast<fftwf_complex*>(out.data());
    fftwf_plan plan = fftwf_plan_dft_2d(n, n, a, b, sign, FFTW_ESTIMATE);
    fftwf_execute(plan);
    fftwf_destroy_plan(plan);
    return out;
}

// Root of the summed squared differences over the summed squares of the expected values. For got
// {3, 4.5} and want {3, 4} this is sqrt(0.25 / 25) = 0.1. The expected field must not be all zero,
// and must be at least as long as the result.
double RelativeError(const std::vector<float>& got, const std::vector<float>& want) {
    double num = 0, den = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        num += double(got[i] - want[i]) * double(got[i] - want[i]);
        den += double(want[i]) * double(want[i]);
    }
    return std::sqrt(num / den);
}

// One transform of size n with its two working textures, both two-channel to hold complex values.
struct Fixture {
    explicit Fixture(int n) : fft(n, ComputeShader::Load("game/ocean/FFT.comp")) {
        input = FastFourierTransform::CreateComputeTexture(n, RenderTextureFormat::RGFloat);
        buffer = FastFourierTransform::CreateComputeTexture(n, RenderTextureFormat::RGFloat);
    }
    FastFourierTransform fft;
    std::shared_ptr<RenderTexture> input, buffer;
};

}  // namespace

TEST(FastFourierTransform, InverseMatchesFftwOnRandomFields) {
    REQUIRE_GL();
    for (int n : {16, 64, 256}) {
        Fixture f(n);
        const auto field = RandomField(n, unsigned(n));
        gputest::Upload(*f.input, field);
        // Scaling and permuting are off because FFTW's backward transform does neither, so the raw
        // results can be compared directly.
        f.fft.IFFT2D(f.input, f.buffer, true, false, false);
        EXPECT_LT(RelativeError(gputest::Download(*f.input, 2), Fftw(field, n, FFTW_BACKWARD)), 2e-6) << "N = " << n;

        // Rows then columns, the flag never reset: set, clear, set, ... ending clear after 2 log2 N.
        int count = 0;
        const bool* flags = f.fft.LastPingPongFlags(count);
        // One stage per factor of two in each direction: N = 16 has 4 for rows and 4 for columns,
        // 8 in all. The last index, 7, is odd, so the flag ends clear.
        ASSERT_EQ(count, 2 * std::countr_zero(unsigned(n)));
        for (int s = 0; s < count; ++s) EXPECT_EQ(flags[s], s % 2 == 0) << "stage " << s << ", N = " << n;
    }
}

TEST(FastFourierTransform, ForwardMatchesFftw) {
    REQUIRE_GL();
    Fixture f(16);
    const auto field = RandomField(16, 7);
    gputest::Upload(*f.input, field);
    f.fft.FFT2D(f.input, f.buffer, true);
    EXPECT_LT(RelativeError(gputest::Download(*f.input, 2), Fftw(field, 16, FFTW_FORWARD)), 2e-6);
}

TEST(FastFourierTransform, ResultLandsWhereAskedAndPostPassesActThere) {
    REQUIRE_GL();
    const int n = 16;
    const auto field = RandomField(n, 3);
    const auto want = Fftw(field, n, FFTW_BACKWARD);

    // In place: the last stage wrote `input`, nothing is copied, so `buffer` keeps the stage before.
    Fixture inPlace(n);
    gputest::Upload(*inPlace.input, field);
    inPlace.fft.IFFT2D(inPlace.input, inPlace.buffer, true, false, false);
    EXPECT_LT(RelativeError(gputest::Download(*inPlace.input, 2), want), 2e-6);
    // A large error is wanted here: it shows that the buffer holds something other than the final
    // result.
    EXPECT_GT(RelativeError(gputest::Download(*inPlace.buffer, 2), want), 0.1);

    // Into the partner: `input` is copied into `buffer`, and permute then scale act on `buffer` only.
    Fixture out(n);
    gputest::Upload(*out.input, field);
    out.fft.IFFT2D(out.input, out.buffer, false, true, true);
    // Permuting flips the sign where x + y is odd and scaling divides by n * n, so for n = 16
    // texel (0, 0) is multiplied by 1/256 and texel (1, 0) by -1/256.
    std::vector<float> permutedScaled = want;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (int c = 0; c < 2; ++c)
                permutedScaled[size_t((y * n + x) * 2 + c)] *= ((x + y) % 2 ? -1.0f : 1.0f) / float(n * n);
    EXPECT_LT(RelativeError(gputest::Download(*out.buffer, 2), permutedScaled), 2e-6);
    EXPECT_LT(RelativeError(gputest::Download(*out.input, 2), want), 2e-6) << "input keeps the plain result";
}

TEST(FastFourierTransform, CreateComputeTextureMakesWritableRepeatingTrilinearTextures) {
    REQUIRE_GL();
    struct Case {
        RenderTextureFormat format;
        bool mips;
        int channels, levels;
    };
    // A full chain from 64 down to 1 has 7 levels: 64, 32, 16, 8, 4, 2, 1.
    for (const Case& c :
         {Case{RenderTextureFormat::RGFloat, false, 2, 1}, Case{RenderTextureFormat::ARGBFloat, true, 4, 7}}) {
        auto t = FastFourierTransform::CreateComputeTexture(64, c.format, c.mips);
        EXPECT_TRUE(t->IsCreated());
        EXPECT_EQ(t->width(), 64);
        EXPECT_EQ(t->height(), 64);
        EXPECT_EQ(t->format(), c.format);
        EXPECT_EQ(t->channelCount(), c.channels);
        EXPECT_EQ(t->mipCount(), c.levels);
        EXPECT_EQ(t->depth(), 0);
        EXPECT_TRUE(t->enableRandomWrite);
        EXPECT_FALSE(t->autoGenerateMips);
        EXPECT_EQ(t->anisoLevel, 6);
        EXPECT_EQ(t->filterMode, FilterMode::Trilinear);
        EXPECT_EQ(t->wrapMode, TextureWrapMode::Repeat);
        // Asks GL itself, so the real storage is checked as well as what the wrapper reports.
        GLint format = 0, levels = 0;
        glBindTexture(GL_TEXTURE_2D, t->NativeHandle());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_IMMUTABLE_LEVELS, &levels);
        glBindTexture(GL_TEXTURE_2D, 0);
        // ES has no two-channel image format: two channels are stored as four there.
        EXPECT_EQ(format, c.channels == 2 && !engine::gpu::GlContext::IsES() ? GL_RG32F : GL_RGBA32F);
        EXPECT_EQ(levels, c.levels);
    }
}
