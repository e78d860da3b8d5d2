#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/gpu/ContextReset.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gpu/TextureResources.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/Time.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace engine::gpu;
using namespace game;

namespace {
WavesGenerator* LoadSea(test::SceneHarness& h, int n = 16) {
    WavesGenerator* g = nullptr;
    h.LoadFixture([&](Scene&) {
        g = GameObject::Create("sea")->AddComponent<WavesGenerator>();
        ConfigureSea(*g, n);
    });
    return g;
}
}  // namespace

TEST(WavesGenerator, ReadbackLandsInALaterFrameAndQueriesRepeatAndIgnoreY) {
    REQUIRE_GL();
    test::SceneHarness h;
    WavesGenerator* g = LoadSea(h);
    ASSERT_TRUE(g->cascade0 && g->cascade1 && g->cascade2) << "built at creation, before any frame";
    EXPECT_EQ(ShaderGlobals::GetGlobalFloat(ShaderGlobals::PropertyToID(WavesGenerator::LENGTH_SCALE1_GLOBAL)), 17.0f);
    const Vector3 p{31.7f, 4, -12.2f};
    EXPECT_EQ(g->GetWaterHeight(p), 0.0f);
    h.Step();  // requested in this frame's Update, so not yet delivered
    EXPECT_EQ(g->GetWaterHeight(p), 0.0f);
    for (int i = 0; i < 10 && g->GetWaterHeight(p) == 0.0f; ++i) h.Step();
    const float height = g->GetWaterHeight(p);
    EXPECT_NE(height, 0.0f);

    const Vector3 d = g->GetWaterDisplacement(p);
    for (Vector3 q : {Vector3{p.x + 250, p.y, p.z}, Vector3{p.x, p.y, p.z - 250}, Vector3{p.x - 500, -80, p.z + 750}}) {
        const Vector3 e = g->GetWaterDisplacement(q);
        EXPECT_NEAR(e.x, d.x, 1e-4f);
        EXPECT_NEAR(e.y, d.y, 1e-4f);
        EXPECT_NEAR(e.z, d.z, 1e-4f);
        EXPECT_NEAR(g->GetWaterHeight(q), height, 1e-4f);
    }
    EXPECT_EQ(g->GetWaterDisplacement({p.x, 1000, p.z}).y, d.y) << "the query's y plays no part";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST(WavesGenerator, HeightUndoesTheHorizontalDisplacement) {
    test::SceneHarness h;
    // No GPU needed: the CPU copy is written directly with a known field.
    WavesGenerator g;
    g.size = 64;
    const int n = 64;
    const float L = g.lengthScale0, kappa = 2 * 6.2831855f / L, a = 7.0f, b = 2.0f;  // a κ ≈ 0.35
    auto tex = std::make_shared<Texture2D>(n, n, TextureFormat::RGBAFloat, false);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float wx = (x + 0.5f) / n * L;  // texel centres
            tex->SetPixel(x, y, Color(a * std::sin(kappa * wx), b * std::cos(kappa * wx), 0, 1));
        }
    WavesGeneratorProbe::SetPhysicsReadback(g, tex);  // as if a read-back had just landed

    double worstInverted = 0, worstRaw = 0;
    for (float X = 0; X < L; X += 3.3f) {
        float p = X;  // rest position whose displaced point lands on X: p + a sin(κ p) = X
        for (int i = 0; i < 50; ++i) p -= (p + a * std::sin(kappa * p) - X) / (1 + a * kappa * std::cos(kappa * p));
        const float want = b * std::cos(kappa * p);
        worstInverted = std::max(worstInverted, double(std::fabs(g.GetWaterHeight({X, 0, 5}) - want)));
        worstRaw = std::max(worstRaw, double(std::fabs(g.GetWaterDisplacement({X, 0, 5}).y - want)));
    }
    EXPECT_LT(worstInverted, 0.05 * b);
    EXPECT_GT(worstRaw, 0.3 * b) << "without the inversion the answer would be far off";
}

TEST(WavesGenerator, InitialsChangeOnlyWhenRecalculated) {
    REQUIRE_GL();
    test::SceneHarness h;
    WavesGenerator* g = LoadSea(h);
    h.Step();
    auto flat = [&] {
        const auto d = gputest::Download(*g->cascade0->Displacement(), 4);
        for (size_t i = 0; i < d.size(); i += 4)
            if (d[i + 1] != 0) return false;
        return true;
    };
    ASSERT_FALSE(flat());
    g->wavesSettings->local.scale = 0;
    g->wavesSettings->swell.scale = 0;
    h.Step();
    EXPECT_FALSE(flat()) << "settings are read only by InitialiseCascades";
    g->alwaysRecalculateInitials = true;
    h.Step();
    EXPECT_TRUE(flat());
}

TEST(WavesGenerator, FoundNoiseResourceDrawsNoRandomNumbers) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto stored = std::make_shared<Texture2D>(16, 16, TextureFormat::RGFloat, false);
    TextureResources::Register("Noise/GaussianNoiseTexture16x16", stored);
    Random::InitState(99);
    const uint32_t firstDraw = Random::NextU32();
    Random::InitState(99);
    WavesGenerator* g = LoadSea(h);
    EXPECT_EQ(g->GaussianNoise(), stored);
    EXPECT_EQ(Random::NextU32(), firstDraw);
    TextureResources::Clear();

    // Without it the noise is drawn: two standard normal numbers per texel.
    Random::InitState(99);
    auto drawn = WavesGeneratorProbe::GetNoiseTexture(*g, 16);
    EXPECT_NE(drawn, stored);
    double sum = 0, sumSq = 0;
    for (float v : drawn->GetRawTextureData()) {
        sum += v;
        sumSq += double(v) * v;
    }
    EXPECT_NEAR(sum / 512, 0.0, 0.15);
    EXPECT_NEAR(sumSq / 512, 1.0, 0.2);
}

TEST(WavesGenerator, NormalRandomStaysFiniteWhenTheUniformDrawIsZero) {
    // This seed makes the second uniform draw after seeding exactly 0 (found by search).
    Random::InitState(30060328);
    Random::value();
    ASSERT_EQ(Random::value(), 0.0f);
    Random::InitState(30060328);
    const float v = WavesGeneratorProbe::NormalRandom();
    EXPECT_TRUE(std::isfinite(v));
    EXPECT_LT(std::fabs(v), 6.0f);
}

// A lost GL context takes the cascades' GPU-only textures with it: the generator builds them again
// in the new one from the same noise (the same spectra), and the sea goes on with waves.
TEST(WavesGenerator, ALostContextGivesTheSameSpectraAndASeaWithWaves) {
    REQUIRE_GL();
    test::SceneHarness h;
    WavesGenerator* g = LoadSea(h);
    h.Step(3);
    const auto spectrum = gputest::Download(*g->cascade1->InitialSpectrum(), 4);
    ASSERT_TRUE(GlContext::ReplaceHeadless());
    h.Step(4);
    EXPECT_EQ(gputest::Download(*g->cascade1->InitialSpectrum(), 4), spectrum);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const float y = g->GetWaterHeight({float(i) * 3.1f, 0, float(i) * -2.3f});
        low = std::min(low, y), high = std::max(high, y);
    }
    EXPECT_GT(high - low, 0.01f) << "waves after the loss";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

// The cascades are built anew while time stands still: after a lost context (a phone's game comes
// back paused; here the same rebuild in this context), and when the first frames' measure changes
// the size in a paused frame. The new textures are computed as they are built, before anything
// draws or reads them back: every level of every cascade is finite and has waves at once, on both
// paths, with the short waves taking turns too.
TEST(WavesGenerator, ARebuildWhileTimeStandsStillGivesFiniteWavesAtOnce) {
    REQUIRE_GL();
    for (const bool fast : {true, false})
        for (const bool sizeChange : {false, true}) {
            SCOPED_TRACE(std::string(fast ? "fast path, " : "stage path, ") +
                         (sizeChange ? "size change while paused" : "context reset while paused"));
            test::SceneHarness h;
            WavesGenerator* g = LoadSea(h, sizeChange ? 128 : 16);
            g->fastTransform = fast;
            g->workload = SeaWorkload(1e-9);  // nothing fits: 128² halves, 16² takes turns
            g->workload.Start(g->size);
            g->leanUndrawnFrames = false;  // measured: the full work every frame, as a window draws it
            const int measured = SeaWorkload::WARMUP_FRAMES + SeaWorkload::MEASURED_FRAMES;
            if (!sizeChange) h.Step(measured + 1);
            Time::SetTimeScale(0);
            h.Step(1);
            const WavesCascade* before = g->cascade1.get();
            if (sizeChange) {
                h.Step(measured - 1);
                EXPECT_EQ(g->size, 64) << "halved in a paused frame";
            } else {
                ASSERT_TRUE(g->workload.AlternateShortWaves());
                gpu::ContextReset::Notify();
            }
            EXPECT_NE(g->cascade1.get(), before) << "built again while paused, not when time runs";
            for (int frame = 0; frame < 2; ++frame) {
                for (const auto* cascade : {&g->cascade0, &g->cascade1, &g->cascade2}) {
                    SCOPED_TRACE("cascade " + std::to_string(cascade - &g->cascade0) + ", frame " +
                                 std::to_string(frame));
                    for (const auto* texture :
                         {&(*cascade)->Displacement(), &(*cascade)->Derivatives(), &(*cascade)->Turbulence()})
                        for (int level = 0; level < (*texture)->mipCount(); ++level) {
                            const std::vector<float> texels = gputest::Download(**texture, 4, level);
                            EXPECT_EQ(
                                std::count_if(texels.begin(), texels.end(), [](float v) { return !std::isfinite(v); }),
                                0)
                                << "level " << level;
                        }
                    const std::vector<float> d = gputest::Download(*(*cascade)->Displacement(), 4);
                    const auto [low, high] = std::minmax_element(d.begin(), d.end());
                    EXPECT_GT(*high - *low, 1e-4f) << "waves, not an empty texture";
                }
                h.Step();
            }
            Time::SetTimeScale(1);
            EXPECT_TRUE(h.problems().empty()) << h.problems().front();
        }
}

// A frame nobody draws computes only what the water queries read (cascade 0); the frame that is drawn
// brings every cascade up to date. Against a generator that computes everything every frame: the
// same water heights after every frame, and the same displacements and slopes (mips too) of all
// three cascades in the drawn frame; in between, the lean one's short-wave cascades stood still.
TEST(WavesGenerator, UndrawnFramesComputeOnlyTheReadBackCascadeWithTheSameResults) {
    REQUIRE_GL();
    struct Run {
        std::vector<float> heights;
        std::vector<std::vector<float>> beforeDraw, drawn;  // cascade 1's displacement; every texture drawn
    };
    auto run = [](bool lean, bool fast) {
        Run out;
        test::SceneHarness h;
        WavesGenerator* g = LoadSea(h, 32);
        g->fastTransform = fast;
        g->adaptWorkload = false;
        g->leanUndrawnFrames = lean;
        for (int frame = 0; frame < 6; ++frame) {
            h.Step();
            for (int i = 0; i < 5; ++i)
                out.heights.push_back(g->GetWaterHeight({float(i) * 7.3f, 0, float(i) * -4.1f}));
        }
        out.beforeDraw.push_back(gputest::Download(*g->cascade1->Displacement(), 4));
        SceneRenderer renderer;
        EXPECT_TRUE(renderer.Initialize(nullptr, 16, 16));
        App::SetFrameRenderer(&renderer);
        h.Step();
        App::SetFrameRenderer(nullptr);
        renderer.Shutdown();
        for (const auto* cascade : {&g->cascade0, &g->cascade1, &g->cascade2}) {
            out.drawn.push_back(gputest::Download(*(*cascade)->Displacement(), 4));
            for (int level = 0; level < (*cascade)->Derivatives()->mipCount(); ++level)
                out.drawn.push_back(gputest::Download(*(*cascade)->Derivatives(), 4, level));
        }
        EXPECT_TRUE(h.problems().empty()) << h.problems().front();
        return out;
    };
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast path" : "stage path");
        const Run full = run(false, fast), lean = run(true, fast);
        EXPECT_EQ(lean.heights, full.heights) << "the water queries see the same sea";
        EXPECT_NE(std::count(lean.heights.begin(), lean.heights.end(), 0.0f), long(lean.heights.size()));
        EXPECT_NE(lean.beforeDraw, full.beforeDraw) << "the short waves wait for a drawn frame";
        ASSERT_EQ(lean.drawn.size(), full.drawn.size());
        for (size_t i = 0; i < full.drawn.size(); ++i) EXPECT_EQ(lean.drawn[i], full.drawn[i]) << "texture " << i;
    }
}
