/*
 * Runs single wave cascades through the staged GPU transform and checks the textures that come
 * back against known properties of a sea. A noise texture and settings go into the cascade,
 * CalculateInitials builds its spectra, CalculateWavesAtTime fills the textures, and a download
 * hands them over as four floats per texel. Initials must precede the first update, and the
 * settings have to be edited before them to count. The harness is declared ahead of the cascade in
 * every test, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace engine::gpu;
using namespace game;

namespace {

// Holds one cascade together with the transform it was built on. The cascade is the last member,
// so it is destroyed before the bed lets go of the transform. Both must have the same n as the
// noise texture's side.
struct CascadeBed {
    explicit CascadeBed(int n, std::shared_ptr<Texture2D> noise) : n(n) {
        fft = std::make_shared<FastFourierTransform>(n, ComputeShader::Load("game/ocean/FFT.comp"));
        cascade = std::make_unique<WavesCascade>(n, ComputeShader::Load("game/ocean/InitialSpectrum.comp"),
                                                 ComputeShader::Load("game/ocean/TimeDependentSpectrum.comp"),
                                                 ComputeShader::Load("game/ocean/WavesTexturesMerger.comp"), fft,
                                                 std::move(noise));
    }
    int n;
    std::shared_ptr<FastFourierTransform> fft;
    std::unique_ptr<WavesCascade> cascade;
};

// Seeds the shared random state first, so the field does not depend on what drew numbers earlier.
// Only red and green carry noise, as the format has two channels.
std::shared_ptr<Texture2D> Noise(int n, unsigned seed) {
    auto t = std::make_shared<Texture2D>(n, n, TextureFormat::RGFloat, false);
    Random::InitState(seed);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) t->SetPixel(x, y, Color(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0));
    t->Apply();
    return t;
}

// An empty vector gives 0. A NaN is skipped, because std::max keeps m when the comparison is
// false, so finiteness has to be checked separately.
float MaxAbs(const std::vector<float>& v) {
    float m = 0;
    for (float x : v) m = std::max(m, std::fabs(x));
    return m;
}

}  // namespace

TEST(WavesCascade, SameTimeGivesSameDisplacementAndLambdaIsCopiedAtInitials) {
    REQUIRE_GL();
    test::SceneHarness h;
    CascadeBed bed(16, Noise(16, 5));
    auto settings = TestSea();
    bed.cascade->CalculateInitials(*settings, 40, 0.0001f, 9999);
    settings->lambda = 3;
    EXPECT_EQ(bed.cascade->Lambda(), 0.8f) << "a later change waits for the next CalculateInitials";

    bed.cascade->CalculateWavesAtTime(1.5f);
    const auto displacement = gputest::Download(*bed.cascade->Displacement(), 4);
    const auto derivatives = gputest::Download(*bed.cascade->Derivatives(), 4);
    EXPECT_GT(MaxAbs(displacement), 1e-3f) << "the sea is not flat";
    // Moving to another time overwrites the textures, so the match at 1.5 below comes from
    // computing again, not from reading untouched storage.
    bed.cascade->CalculateWavesAtTime(4.0f);
    EXPECT_NE(gputest::Download(*bed.cascade->Displacement(), 4), displacement) << "time moves the waves";
    bed.cascade->CalculateWavesAtTime(1.5f);
    EXPECT_EQ(gputest::Download(*bed.cascade->Displacement(), 4), displacement);
    EXPECT_EQ(gputest::Download(*bed.cascade->Derivatives(), 4), derivatives);

    bed.cascade->CalculateInitials(*settings, 40, 0.0001f, 9999);
    EXPECT_EQ(bed.cascade->Lambda(), 3.0f);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

// One wave alone (noise at a single wave vector k along +x) must be a real sinusoid that travels
// down +x at the phase speed of the finite-depth dispersion relation, with the horizontal
// displacement a quarter period ahead, scaled by lambda.
TEST(WavesCascade, SingleWaveTravelsAtTheFiniteDepthPhaseSpeed) {
    REQUIRE_GL();
    test::SceneHarness h;
    const int n = 16;
    const float length = 100, depth = 5;
    auto noise = std::make_shared<Texture2D>(n, n, TextureFormat::RGFloat, false);
    noise->SetPixel(n / 2 + 2, n / 2, Color(1, 0.5f, 0));  // k = 2 · 2π / L along x
    noise->Apply();
    CascadeBed bed(n, noise);
    auto settings = TestSea(depth);
    settings->local.windDirection = 0;
    bed.cascade->CalculateInitials(*settings, length, 0.0001f, 9999);

    // With these numbers k is 0.1257 and omega 0.829, a phase speed of 6.59 m/s, so one texel of
    // 6.25 m takes 0.948 s. The deep-water speed of 8.84 m/s would carry the wave 1.34 texels in
    // that time and fail the comparison.
    const float k = 2 * 6.2831855f / length;
    const float omega = std::sqrt(9.81f * k * std::tanh(k * depth));
    const float oneTexelTime = (length / n) / (omega / k);
    bed.cascade->CalculateWavesAtTime(0);
    const auto before = gputest::Download(*bed.cascade->Displacement(), 4);
    bed.cascade->CalculateWavesAtTime(oneTexelTime);
    const auto after = gputest::Download(*bed.cascade->Displacement(), 4);

    // Wraps x only, since the tile is periodic: x = -2 reads column 14. The row y must already be
    // in range, and c picks the channel.
    auto at = [&](const std::vector<float>& d, int x, int y, int c) {
        return d[size_t(((y * n) + ((x + n) % n)) * 4 + c)];
    };
    // The tolerances scale with this height, and a flat sea is ruled out before they are used. At
    // 8 texels a wave the nearest sample is within half a texel of the crest, so it reads at least
    // 0.92 of the true height.
    float amplitude = 0;
    for (int x = 0; x < n; ++x) amplitude = std::max(amplitude, std::fabs(at(before, x, 0, 1)));
    ASSERT_GT(amplitude, 1e-4f);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            EXPECT_NEAR(at(before, x, y, 1), at(before, x, 0, 1), 1e-4f * amplitude) << "crests run along z";
            EXPECT_NEAR(at(after, x, y, 1), at(before, x - 1, y, 1), 1e-3f * amplitude) << "moved one texel +x";
            // Wave length 8 texels: Dx(x) = lambda · Dy(x - 2 texels).
            EXPECT_NEAR(at(before, x, y, 0), 0.8f * at(before, x - 2, y, 1), 1e-3f * amplitude);
            EXPECT_NEAR(at(before, x, y, 2), 0.0f, 1e-4f * amplitude) << "no z displacement";
        }
}

// The merger reads the foam memory of the frame before: a new cascade must start from a calm sea,
// not from whatever fresh GPU storage holds.
TEST(WavesCascade, TurbulenceStartsCalmAtEveryLevel) {
    REQUIRE_GL();
    test::SceneHarness h;
    CascadeBed bed(16, Noise(16, 2));
    // Nothing has been calculated yet, so this reads what construction alone left in each level.
    for (int level = 0; level < bed.cascade->Turbulence()->mipCount(); ++level) {
        const auto t = gputest::Download(*bed.cascade->Turbulence(), 4, level);
        for (size_t i = 0; i < t.size(); i += 4) {
            ASSERT_EQ(t[i], 1.0f) << "foam memory at level " << level;
            ASSERT_EQ(t[i + 1], 1.0f) << "Jacobian at level " << level;
        }
    }
}

// No wind, no fetch or no gravity makes the JONSWAP peak frequency or energy scale infinite (or
// zero); that spectrum must then hold no waves, and the other one still shapes the sea.
TEST(WavesCascade, DegenerateSpectrumGivesAFiniteSea) {
    REQUIRE_GL();
    test::SceneHarness h;
    struct Case {
        const char* what;
        float windSpeed, fetch, g;
        bool swellStays;
    };
    // Wind speed and fetch are changed for the local spectrum only, so the swell keeps its waves.
    // Gravity belongs to both, so without it only finiteness can be asked for.
    for (Case c : {Case{"no wind", 0, 50000, 9.81f, true}, Case{"no fetch", 8, 0, 9.81f, true},
                   Case{"no gravity", 8, 50000, 0, false}}) {
        // A new cascade for each case keeps foam memory, and any NaN in it, from carrying over.
        CascadeBed bed(16, Noise(16, 9));
        auto settings = TestSea();
        settings->local.windSpeed = c.windSpeed;
        settings->local.fetch = c.fetch;
        settings->g = c.g;
        bed.cascade->CalculateInitials(*settings, 40, 0.0001f, 9999);
        bed.cascade->CalculateWavesAtTime(2.0f);
        for (const auto& texture :
             {bed.cascade->Displacement(), bed.cascade->Derivatives(), bed.cascade->Turbulence()}) {
            for (float v : gputest::Download(*texture, 4)) ASSERT_TRUE(std::isfinite(v)) << c.what;
        }
        if (c.swellStays) {
            EXPECT_GT(MaxAbs(gputest::Download(*bed.cascade->Displacement(), 4)), 1e-3f) << c.what;
        }
    }
}
