#include <gtest/gtest.h>

#include <random>

#include "game/ocean/RowColumnFFT.h"
#include "game/ocean/WavesCascade.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine::gpu;
using game::RowColumnFFT;

namespace {

std::shared_ptr<ComputeShader> Load(const char* path) { return ComputeShader::Load(path); }

}  // namespace

// A frame nobody draws updates a cascade's displacement alone, from half the transforms: the same
// displacement texels as the whole update at that time, the slopes and the foam (with their mips)
// left as the previous whole update made them, and the foam's clock not advanced, so the next whole
// update recovers the foam over the time since the last one. Cascade 1 of two, so that its layers
// are not the first.
TEST(RowColumnFFT, DisplacementOnlyUpdateWritesTheWholeUpdatesDisplacementAndLeavesTheRest) {
    REQUIRE_GL();
    engine::test::SceneHarness h;
    const int n = 32;
    auto fast = std::make_shared<RowColumnFFT>(n, 2, Load("game/ocean/RowColumnFFT.comp"),
                                               Load("game/ocean/MipChain.comp"), RowColumnFFT::Passes::Compute);
    auto noise = std::make_shared<Texture2D>(n, n, TextureFormat::RGFloat, false);
    std::mt19937 rng(7);
    std::normal_distribution<float> normal;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) noise->SetPixel(x, y, engine::Color(normal(rng), normal(rng), 0));
    noise->Apply();
    auto stages = std::make_shared<game::FastFourierTransform>(n, Load("game/ocean/FFT.comp"));
    std::unique_ptr<game::WavesCascade> cascades[2];
    for (int c = 0; c < 2; ++c) {
        cascades[c] = std::make_unique<game::WavesCascade>(n, Load("game/ocean/InitialSpectrum.comp"),
                                                           Load("game/ocean/TimeDependentSpectrum.comp"),
                                                           Load("game/ocean/WavesTexturesMerger.comp"), stages, noise);
        cascades[c]->UseFastTransform(fast, c);
        cascades[c]->CalculateInitials(*game::TestSea(), c == 0 ? 40.0f : 11.0f, c == 0 ? 0.0001f : 0.5f, 9999);
    }
    auto& cascade = *cascades[1];
    const RowColumnFFT::Target whole = cascade.FastTarget(2.0f);
    fast->CalculateWavesAtTime(2.0f, {&whole, 1});
    const auto snapshot = [&] {
        std::vector<std::vector<float>> textures;
        for (int level = 0; level < cascade.Derivatives()->mipCount(); ++level) {
            textures.push_back(gputest::Download(*cascade.Derivatives(), 4, level));
            textures.push_back(gputest::Download(*cascade.Turbulence(), 4, level));
        }
        return textures;
    };
    const auto before = snapshot();

    fast->displacementOnly = true;
    const RowColumnFFT::Target lean = cascade.DisplacementTarget();
    fast->CalculateWavesAtTime(2.5f, {&lean, 1});
    fast->displacementOnly = false;
    const auto leanDisplacement = gputest::Download(*cascade.Displacement(), 4);
    EXPECT_EQ(snapshot(), before) << "slopes, foam and mips stand still";

    const RowColumnFFT::Target next = cascade.FastTarget(2.5f);
    EXPECT_FLOAT_EQ(next.foamStep, 0.5f) << "the foam recovers over the time since the last whole update";
    fast->CalculateWavesAtTime(2.5f, {&next, 1});
    EXPECT_EQ(leanDisplacement, gputest::Download(*cascade.Displacement(), 4));
    EXPECT_NE(snapshot(), before) << "the whole update moved the slopes";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
