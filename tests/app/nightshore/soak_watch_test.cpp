#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/nightshore/SoakWatch.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using nightshore::SoakWatch;

TEST(SoakWatch, CountsErrorLinesAndTransformsGoneNonFiniteOnceADay) {
    test::SceneHarness h;
    Ref<GameObject> drifting;
    h.LoadFixture([&](Scene&) {
        GameObject* root = GameObject::Create("Root");
        drifting = GameObject::Create("Child", root->transform());
    });
    SoakWatch watch;
    Log::Warning("not counted");
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS);
    EXPECT_TRUE(watch.Passed(false));
    EXPECT_EQ(watch.dailyRssMb().size(), 1u);
    EXPECT_GT(watch.dailyRssMb()[0], 0);

    drifting->transform()->SetLocalPosition({0, std::numeric_limits<float>::quiet_NaN(), 0});
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS * 1.5);  // not a day later yet
    EXPECT_EQ(watch.badTransforms(), 0);
    watch.AfterFrame(&h.scene(), SoakWatch::DAY_SECONDS * 2);
    EXPECT_EQ(watch.badTransforms(), 1);
    EXPECT_FALSE(watch.Passed(false));

    SoakWatch second;
    Log::Error("first fault");
    Log::Exception("second fault");
    EXPECT_EQ(second.errorLines(), 2);
    EXPECT_FALSE(second.Passed(false));
    EXPECT_NE(second.Summary().find("first fault"), std::string::npos);
}

namespace {
// A soak of `games` games, each lost in its third night, as the runner feeds it: a snapshot every
// quarter second (a game minute), the clock from 07:00 of day 1, with memory that swings with each
// night's horde and, after each game, keeps `heapPerGameMb` more live heap than the one before and
// `rssPerGameMb` more resident pages.
SoakWatch& PlayGames(SoakWatch& watch, int games, double heapPerGameMb, double rssPerGameMb) {
    double t = 0;
    int game = 0;
    double mb = 0;
    watch.readMemory = [&] {
        return nightshore::MemorySample{80 + game * rssPerGameMb + mb, 40 + game * heapPerGameMb + mb * 0.5};
    };
    watch.readPeakRssMb = [] { return 0.0; };  // the samples' own peak only
    for (game = 0; game < games; ++game) {
        for (double clock = 7 * 3600; clock < 22 * 3600 + 2 * 86400; clock += 240 * 0.25, t += 0.25) {
            nightshore::SurvivalSnapshot s;
            s.present = s.playerAlive = true;
            s.day = 1 + int(clock / 86400);
            s.time = std::fmod(clock, 86400);
            s.night = s.time >= 19 * 3600 || s.time < 6 * 3600;
            mb = s.night ? 6.0 * s.day : 0;  // the later the night, the larger the horde
            watch.AfterFrame(nullptr, t, &s);
        }
        nightshore::SurvivalSnapshot over;  // game over, back to the menu, and a new game
        over.present = true;
        watch.AfterFrame(nullptr, t += 0.25, &over);
        watch.AfterFrame(nullptr, t += 0.25, &over);
    }
    watch.readMemory = &SoakWatch::CurrentMemory;  // the captures above go out of scope
    return watch;
}
}  // namespace

// Memory is judged at the same point of every game, its first morning, so the swing between a horde
// night and a quiet morning passes while a little kept after every game does not; a run of one game
// is judged by its days.
TEST(SoakWatch, JudgesMemoryAtEachGamesFirstMorning) {
    SoakWatch steady;
    PlayGames(steady, 8, 0, 0);
    ASSERT_EQ(steady.games().size(), 8u);
    for (const auto& g : steady.games()) {
        EXPECT_TRUE(g.hasMorning);
        EXPECT_DOUBLE_EQ(g.morning.rssMb, 80);
        EXPECT_DOUBLE_EQ(g.peakRssMb, 98) << "the third night's horde";
        EXPECT_EQ(g.lastDay, 3);
    }
    EXPECT_TRUE(steady.Passed(true)) << steady.Summary();
    ASSERT_FALSE(steady.dailyRssMb().empty());
    const auto& daily = steady.dailyRssMb();
    EXPECT_GT(*std::max_element(daily.begin(), daily.end()) - daily[SoakWatch::GROWTH_FROM_DAY - 1], 8)
        << "the daily samples alone would have failed this run";
    EXPECT_EQ(steady.GameLines().size(), 8u);
    steady.readPeakRssMb = [] { return SoakWatch::RSS_LIMIT_MB + 1; };
    EXPECT_FALSE(steady.Passed(true)) << "a high-water mark over the limit that no sample caught";

    SoakWatch leaking;
    PlayGames(leaking, 8, 2, 2);  // 2 MB kept at each new game: 10 MB past the first three games
    EXPECT_FALSE(leaking.Passed(true)) << leaking.Summary();
    EXPECT_TRUE(leaking.Passed(false)) << "memory is not judged under a sanitizer";
    EXPECT_NE(leaking.Summary().find("first morning"), std::string::npos);

    // Resident pages the allocator keeps after each game, with the live heap level, are no leak.
    SoakWatch retaining;
    PlayGames(retaining, 8, 0, 4);
    EXPECT_TRUE(retaining.Passed(true)) << retaining.Summary();
    SoakWatch leakingQuietly;  // a leak the resident size happens not to show still fails
    PlayGames(leakingQuietly, 8, 2, 0);
    EXPECT_FALSE(leakingQuietly.Passed(true)) << leakingQuietly.Summary();

    SoakWatch oneGame;  // a run that is one game: its days from the fifth on
    double rss = 80;
    oneGame.readMemory = [&rss] { return nightshore::MemorySample{rss, 40}; };
    for (int day = 1; day <= 8; ++day) {
        oneGame.AfterFrame(nullptr, SoakWatch::DAY_SECONDS * day);
        if (day >= SoakWatch::GROWTH_FROM_DAY) rss += 3;
    }
    EXPECT_FALSE(oneGame.Passed(true)) << oneGame.Summary();
    oneGame.readMemory = &SoakWatch::CurrentMemory;
}
