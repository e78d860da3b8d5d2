/*
 * Checks how a user-facing wave description in degrees and raw swell becomes the numbers the
 * spectrum program reads. One test converts single descriptions on the CPU. The other sends a
 * whole settings object through the conversion into a GPU buffer and reads the raw floats back, so
 * it also fixes their order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gpu/ComputeShader.h"
#include "game/ocean/WavesSettings.h"
#include "tests/engine/gpu/GpuTestSupport.h"

using namespace game;

TEST(WavesSettings, JonswapCheckValuesAndClampedRadianFields) {
    WavesSettings s;
    s.g = 9.81f;
    struct Case {
        float direction, swell, wantAngle, wantSwell;
    };
    // The pairs cover both ends of the swell range and its inside: 0 is raised to 0.01, 3 is cut
    // to 1, and 0.5 passes unchanged.
    for (const Case& c : {Case{90, 0, 1.5707964f, 0.01f}, Case{-45, 3, -0.7853982f, 1}, Case{0, 0.5f, 0, 0.5f}}) {
        DisplaySpectrumSettings d{.scale = 2,
                                  .windSpeed = 10,
                                  .windDirection = c.direction,
                                  .fetch = 100,
                                  .spreadBlend = 0.7f,
                                  .swell = c.swell,
                                  .peakEnhancement = 3.3f,
                                  .shortWavesFade = 0.25f};
        SpectrumSettings out;
        s.FillSettingsStruct(d, out);
        EXPECT_FLOAT_EQ(out.angle, c.wantAngle);
        EXPECT_FLOAT_EQ(out.swell, c.wantSwell);
        // Follows the JONSWAP form 0.076 (U² / (F g))^0.22: 100 / 981 is 0.1019, its power 0.605,
        // giving 0.04599.
        EXPECT_NEAR(out.alpha, 0.045988f, 1e-6f);
        EXPECT_NEAR(out.peakOmega, 10.1607f, 1e-4f);
    }
    // No validation: a calm wind gives alpha 0 and an infinite peak.
    SpectrumSettings calm;
    s.FillSettingsStruct(DisplaySpectrumSettings{.windSpeed = 0, .fetch = 100}, calm);
    EXPECT_EQ(calm.alpha, 0.0f);
    EXPECT_TRUE(std::isinf(calm.peakOmega));
}

TEST(WavesSettings, UploadsLocalThenSwellAsTwoPackedRecords) {
    REQUIRE_GL();
    auto shader = engine::gpu::ComputeShader::Load("game/ocean/InitialSpectrum.comp");
    const int kernel = shader->FindKernel("CalculateInitialSpectrum");
    ASSERT_GE(kernel, 0);
    WavesSettings s;
    s.g = 9.81f;
    s.local = {.scale = 1,
               .windSpeed = 10,
               .windDirection = 180,
               .fetch = 100,
               .spreadBlend = 0.2f,
               .swell = 0,
               .peakEnhancement = 3,
               .shortWavesFade = 0.1f};
    s.swell = {.scale = 5,
               .windSpeed = 10,
               .windDirection = 90,
               .fetch = 100,
               .spreadBlend = 0.8f,
               .swell = 3,
               .peakEnhancement = 7,
               .shortWavesFade = 0.3f};
    // Two records of 32 bytes hold eight floats each, which is why the read-back array has 16.
    auto buffer = std::make_shared<engine::gpu::ComputeBuffer>(2, 32);
    s.SetParametersToShader(*shader, kernel, buffer);
    float got[16] = {};
    buffer->GetBytes(got, sizeof(got));
    // Both rows share wind speed and fetch, so alpha and peak agree; the other columns differ,
    // which exposes swapped records.
    const float want[16] = {1, 3.1415927f, 0.2f, 0.01f, 0.045988f, 10.1607f, 3, 0.1f,
                            5, 1.5707964f, 0.8f, 1,     0.045988f, 10.1607f, 7, 0.3f};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "float " << i;
}
