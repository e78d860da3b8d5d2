// What a long headless run (--soak) checks as it goes: error-level log lines (error, exception,
// assert), transforms that went NaN or infinite, and the process's memory. At the end it prints one
// summary line and says whether the run held up.
//
// Memory is judged at the same point of every game, so that a horde night is never compared with a
// quiet morning: the resident size and the live heap (what the allocator has handed out and not had
// back) at each game's first morning, MORNING_CLOCK on its first day, before any night. A run of
// several games (the autopilot plays on after each game over) passes while the last game's morning
// live heap stays within GROWTH_TOLERANCE_MB of the first games' highest. The resident size is not
// compared between games: it moves by 10-25 MB from run to run with the same live heap, as the
// allocator's arenas keep more or fewer freed pages depending on how the threads were scheduled (seen
// with another process sharing the cores), so growth there is noise rather than a leak; it stays
// bounded by RSS_LIMIT_MB. A run that is one game (a month
// without enemies) is judged by its daily samples instead, from day GROWTH_FROM_DAY to the end.
// Each game's peak resident size is sampled too; every sample stays under RSS_LIMIT_MB.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/nightshore/RunReport.h"

namespace engine {
class Scene;
}

namespace nightshore {

struct MemorySample {
    double rssMb = 0;   // resident set
    double heapMb = 0;  // live heap: allocated and not freed (arenas and mapped blocks)
};

// One game of the run, as its memory went.
struct GameMemory {
    double startSeconds = 0;  // simulated time its clock was first seen running
    bool hasMorning = false;  // it lived until its first morning
    MemorySample morning;
    double peakRssMb = 0;  // the highest sample while it ran
    int lastDay = 0;
    int enemiesSpawned = 0;
};

class SoakWatch {
public:
    static constexpr double DAY_SECONDS = 360;         // real seconds of play in one game day
    static constexpr double SAMPLE_SECONDS = 15;       // a game hour: how often a game's peak is sampled
    static constexpr double MORNING_CLOCK = 9 * 3600;  // the point of its first day each game is measured at
    static constexpr double RSS_LIMIT_MB = 300;        // peak resident memory a release run stays under
    static constexpr int GROWTH_FROM_DAY = 5;          // a one-game run is compared from this day's sample on
    static constexpr int FIRST_GAMES = 3;              // the last game's morning is compared with these games'
    // Growth allowed: allocator noise and its retained free pages, not a leak.
    static constexpr double GROWTH_TOLERANCE_MB = 8;

    SoakWatch();
    ~SoakWatch();
    SoakWatch(const SoakWatch&) = delete;
    SoakWatch& operator=(const SoakWatch&) = delete;

    // After each frame, with the game's survival state read after it (null: none to follow).
    void AfterFrame(engine::Scene* scene, double simulatedSeconds, const SurvivalSnapshot* game = nullptr);
    // The verdict; `checkMemory` adds the memory limits (a sanitizer's shadow memory breaks them).
    bool Passed(bool checkMemory) const;
    std::string Summary() const;
    // One line per game: when it began, its morning and its peak.
    std::vector<std::string> GameLines() const;

    int errorLines() const { return _errorLines; }
    int badTransforms() const { return _badTransforms; }
    double peakRssMb() const;
    const std::vector<double>& dailyRssMb() const { return _dailyRssMb; }  // index 0: the end of day 1
    const std::vector<GameMemory>& games() const { return _games; }

    // What is sampled, and the process's resident high-water mark; tests put in their own figures
    // (a test process's high-water mark is that of every test run before).
    std::function<MemorySample()> readMemory = &CurrentMemory;
    std::function<double()> readPeakRssMb = &ProcessPeakRssMb;

    // Transforms of `scene` whose position, rotation or scale is not finite.
    static int CountBadTransforms(engine::Scene& scene);
    static double CurrentRssMb();
    static double ProcessPeakRssMb();
    static MemorySample CurrentMemory();

private:
    void FollowGame(const SurvivalSnapshot& game, double simulatedSeconds);
    bool MemoryHeldUp() const;
    // The first games' highest morning and the last game's (false with fewer than two such games).
    bool Mornings(MemorySample& first, MemorySample& last) const;

    int _subscription = 0;
    int _errorLines = 0;
    int _badTransforms = 0;
    double _nextSample = DAY_SECONDS;
    double _nextGameSample = 0;
    std::vector<double> _dailyRssMb;
    double _peakSampleMb = 0;
    std::vector<GameMemory> _games;
    bool _inGame = false;  // _games.back() is running
    int _morningDay = 0;   // the day of the running game its morning is taken on
    std::string _firstError;
};

}  // namespace nightshore
