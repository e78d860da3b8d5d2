#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/ocean/SeaWorkload.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

TEST(SeaWorkload, DecidesFromTheMedianOfTheFramesAfterWarmUp) {
    constexpr double budget = 0.010;
    struct Case {
        const char* what;
        std::vector<double> frames;  // warm-up frames first
        bool alternate;
    } cases[] = {
        {"cheap frames after a slow warm-up", {1.0, 0.5, 0.004, 0.005, 0.004, 0.006, 0.005, 0.004}, false},
        {"frames over budget", {0.02, 0.02, 0.015, 0.016, 0.014, 0.018, 0.015, 0.017}, true},
        {"one stalled frame among cheap ones", {0.004, 0.004, 0.004, 0.2, 0.004, 0.005, 0.004, 0.004}, false},
        {"mostly over budget", {0.004, 0.004, 0.004, 0.012, 0.013, 0.011, 0.005, 0.014}, true},
    };
    for (const Case& c : cases) {
        SeaWorkload w(budget);
        ASSERT_EQ(int(c.frames.size()), SeaWorkload::WARMUP_FRAMES + SeaWorkload::MEASURED_FRAMES);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            EXPECT_TRUE(w.Measuring()) << c.what << ", frame " << i;
            w.Record(c.frames[i]);
        }
        EXPECT_FALSE(w.Measuring()) << c.what;
        EXPECT_EQ(w.AlternateShortWaves(), c.alternate) << c.what << ": median " << w.MeasuredSeconds();
        w.Record(10.0);  // later frames change nothing
        EXPECT_EQ(w.AlternateShortWaves(), c.alternate) << c.what;
    }
}

TEST(SeaWorkload, AlternateFramesUpdateTheLongWavesAlwaysAndEachShortCascadeEveryOtherFrame) {
    SeaWorkload full(1e9), slow(0);
    for (int i = 0; i < SeaWorkload::WARMUP_FRAMES + SeaWorkload::MEASURED_FRAMES; ++i) {
        full.Record(0.001);
        slow.Record(0.001);
    }
    ASSERT_TRUE(slow.AlternateShortWaves());
    int updates[3] = {};
    for (int64_t frame = 7; frame < 17; ++frame) {
        EXPECT_NE(slow.Updates(1, frame), slow.Updates(2, frame)) << "one short-wave cascade a frame, frame " << frame;
        for (int c = 0; c < 3; ++c) {
            EXPECT_TRUE(full.Updates(c, frame));
            updates[c] += slow.Updates(c, frame);
        }
    }
    EXPECT_EQ(updates[0], 10);
    EXPECT_EQ(updates[1], 5);
    EXPECT_EQ(updates[2], 5);
}

// Fed the sea's cost at each tile size, the chooser cuts the least that fits: the turns first when
// they are enough, else half the tile, measured again there (a prediction that proves wrong costs
// one more halving), never below the smallest tile, where the turns are all that is left.
TEST(SeaWorkload, LowersTheTileUntilTheMeasuredWorkFits) {
    constexpr double budget = 0.010;
    struct Case {
        const char* what;
        std::map<int, double> cost;  // seconds a full-rate frame at each size
        int size;
        bool alternate;
    } cases[] = {
        {"affordable", {{256, 0.005}}, 256, false},
        {"the turns are enough", {{256, 0.014}}, 256, true},
        {"half the tile fits", {{256, 0.040}, {128, 0.009}}, 128, false},
        {"half the tile with turns", {{256, 0.040}, {128, 0.012}}, 128, true},
        {"no faster at half: halved again", {{256, 0.040}, {128, 0.035}, {64, 0.009}}, 64, false},
        {"too slow even at the smallest tile", {{256, 0.2}, {128, 0.06}, {64, 0.03}}, 64, true},
    };
    for (const Case& c : cases) {
        SeaWorkload w(budget);
        w.Start(256);
        int frames = 0;
        while (w.Measuring() && frames < 100) {
            w.Record(c.cost.at(w.Size()));
            ++frames;
        }
        EXPECT_EQ(w.Size(), c.size) << c.what;
        EXPECT_EQ(w.AlternateShortWaves(), c.alternate) << c.what;
        EXPECT_EQ(frames, int(c.cost.size()) * (SeaWorkload::WARMUP_FRAMES + SeaWorkload::MEASURED_FRAMES))
            << c.what << ": each size is warmed up and measured once";
        EXPECT_DOUBLE_EQ(w.MeasuredSeconds(), c.cost.at(c.size)) << c.what;
    }
}

// The generator times its own work on the GPU and takes the decision from it, over its first frames
// or at once before play (a load step): with no budget it halves its tiles to the smallest (new
// cascades, a read-back of the new size, the ocean's material on the new textures) and has the short
// waves take turns there; with plenty it keeps all.
TEST(SeaWorkload, GeneratorMeasuresItsWorkAndDecides) {
    REQUIRE_GL();
    for (const bool beforePlay : {false, true})
        for (double budget : {0.0, 1e9}) {
            SCOPED_TRACE(beforePlay ? "measured before play" : "measured over the first frames");
            test::SceneHarness h;
            WavesGenerator* g = nullptr;
            h.LoadFixture([&](Scene&) {
                g = GameObject::Create("sea")->AddComponent<WavesGenerator>();
                ConfigureSea(*g, 2 * SeaWorkload::MIN_SIZE);
            });
            g->workload = SeaWorkload(budget);
            g->workload.Start(g->size);
            g->leanUndrawnFrames = false;  // the full work every frame, as a window draws it: that is what is measured
            if (beforePlay) {
                g->MeasureWorkload();
                h.Step();  // the new size's read-back
            } else {
                for (int i = 0; i < 2 * (SeaWorkload::WARMUP_FRAMES + SeaWorkload::MEASURED_FRAMES) + 1; ++i) h.Step();
            }
            ASSERT_FALSE(g->workload.Measuring()) << "budget " << budget;
            EXPECT_GT(g->workload.MeasuredSeconds(), 0.0);
            const int want = budget == 0.0 ? SeaWorkload::MIN_SIZE : 2 * SeaWorkload::MIN_SIZE;
            EXPECT_EQ(g->size, want) << "budget " << budget;
            EXPECT_EQ(g->cascade2->Displacement()->width(), want);
            EXPECT_EQ(g->PhysicsReadback()->width(), want);
            EXPECT_EQ(g->workload.AlternateShortWaves(), budget == 0.0);
            EXPECT_TRUE(h.problems().empty()) << h.problems().front();
        }
}
