/*
 * Gathers evidence of trouble during a long run and judges it at the end. A log subscription
 * counts error lines as they arrive, while AfterFrame, called once per frame, follows the current
 * game and takes a daily sample of transforms and memory. Both paths only add to counters and
 * sample lists; Passed, Summary and GameLines read them later without changing them. Memory
 * figures come through the replaceable readers, so verdicts can be tested with chosen numbers.
 */
#include "app/nightshore/SoakWatch.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace nightshore {

namespace {
bool Finite(float v) { return std::isfinite(v); }
constexpr double MB = 1024.0 * 1024.0;
}  // namespace

// The callback holds `this`, so the destructor must unsubscribe before the object goes. Only the
// first failing message is kept; later ones are just counted.
SoakWatch::SoakWatch() {
    _subscription = engine::Log::Subscribe([this](const std::string& message, const std::string&,
                                                  engine::LogType type) {
        if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert) {
            if (_errorLines++ == 0) _firstError = message;
        }
    });
}

SoakWatch::~SoakWatch() { engine::Log::Unsubscribe(_subscription); }

void SoakWatch::AfterFrame(engine::Scene* scene, double simulatedSeconds, const SurvivalSnapshot* game) {
    if (game) FollowGame(*game, simulatedSeconds);
    // The slack absorbs rounding in summed frame times, so a sample is not put off by a frame. The
    // due time advances from its old value, not from now, which keeps samples from drifting off
    // multiples of 360 s.
    if (simulatedSeconds + 1e-9 < _nextSample) return;
    _nextSample += DAY_SECONDS;
    // This adds up over the days: a transform still broken at three daily checks counts three
    // times.
    if (scene) _badTransforms += CountBadTransforms(*scene);
    const double rss = readMemory().rssMb;
    _dailyRssMb.push_back(rss);
    _peakSampleMb = std::max(_peakSampleMb, rss);
}

// Any frame out of play closes the current record, and the next one in play opens a new record.
void SoakWatch::FollowGame(const SurvivalSnapshot& s, double t) {
    const bool playing = s.present && s.playerAlive;
    if (!playing) {
        _inGame = false;
        return;
    }
    if (!_inGame) {
        GameMemory g;
        g.startSeconds = t;
        _games.push_back(g);
        _inGame = true;
        _morningDay = s.day;
        _nextGameSample = t;  // one at once, then every game hour
    }
    GameMemory& g = _games.back();
    g.lastDay = s.day;
    g.enemiesSpawned = s.enemiesSpawned;
    // The morning sample does not wait for the hourly one. A game that ends before 09:00 on its
    // first day never gets one.
    const bool morning = !g.hasMorning && s.day == _morningDay && s.time >= MORNING_CLOCK;
    if (!morning && t + 1e-9 < _nextGameSample) return;
    _nextGameSample = t + SAMPLE_SECONDS;
    const MemorySample m = readMemory();
    g.peakRssMb = std::max(g.peakRssMb, m.rssMb);
    _peakSampleMb = std::max(_peakSampleMb, m.rssMb);
    if (morning) {
        g.morning = m;
        g.hasMorning = true;
    }
}

// Local values are tested, so a broken parent does not make its children count, and a transform
// counts once however many components are bad.
int SoakWatch::CountBadTransforms(engine::Scene& scene) {
    int bad = 0;
    for (engine::Transform* root : scene.RootTransforms())
        root->VisitDepthFirst([&bad](engine::Transform& t) {
            engine::Vector3 p = t.LocalPosition(), s = t.LocalScale();
            engine::Quaternion q = t.LocalRotation();
            if (!Finite(p.x) || !Finite(p.y) || !Finite(p.z) || !Finite(s.x) || !Finite(s.y) || !Finite(s.z) ||
                !Finite(q.x) || !Finite(q.y) || !Finite(q.z) || !Finite(q.w))
                ++bad;
            return true;
        });
    return bad;
}

double SoakWatch::CurrentRssMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    // The second figure is the resident size in pages: 25600 pages of 4096 bytes make 100 MB. A
    // failed read gives 0, which cannot raise a peak.
    if (!(statm >> pages >> resident)) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / MB;
}

MemorySample SoakWatch::CurrentMemory() {
    MemorySample m;
    m.rssMb = CurrentRssMb();
    // What is live, whatever the allocator keeps of what was freed: the figure a leak moves.
    struct mallinfo2 info = mallinfo2();
    // Blocks mapped on their own are not part of uordblks, so they are added.
    m.heapMb = double(info.uordblks + info.hblkhd) / MB;
    return m;
}

double SoakWatch::ProcessPeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

double SoakWatch::peakRssMb() const {
    // The kernel's high-water mark and the samples count pages slightly differently; the larger is
    // the honest peak.
    return std::max(readPeakRssMb(), _peakSampleMb);
}

// Pass `first` zeroed, as it is only ever raised; its two figures may come from different games.
// With three mornings or fewer the last is itself among the first, so growth can show only from
// the fourth.
bool SoakWatch::Mornings(MemorySample& first, MemorySample& last) const {
    int counted = 0;
    const GameMemory* latest = nullptr;
    for (const GameMemory& g : _games) {
        if (!g.hasMorning) continue;
        if (counted++ < FIRST_GAMES) {
            first.rssMb = std::max(first.rssMb, g.morning.rssMb);
            first.heapMb = std::max(first.heapMb, g.morning.heapMb);
        }
        latest = &g;
    }
    if (counted < 2 || !latest) return false;
    last = latest->morning;
    return true;
}

bool SoakWatch::MemoryHeldUp() const {
    if (peakRssMb() >= RSS_LIMIT_MB) return false;
    MemorySample first, last;
    if (_games.size() > 1) {
        // If the first games' highest live heap is 60 MB, the last may reach 68 MB.
        if (!Mornings(first, last)) return true;  // nothing to compare yet
        return last.heapMb <= first.heapMb + GROWTH_TOLERANCE_MB;
    }
    // Index 4 holds day 5, so a comparison needs at least six daily samples.
    if (int(_dailyRssMb.size()) > GROWTH_FROM_DAY)
        return _dailyRssMb.back() <= _dailyRssMb[GROWTH_FROM_DAY - 1] + GROWTH_TOLERANCE_MB;
    return true;
}

bool SoakWatch::Passed(bool checkMemory) const {
    if (_errorLines > 0 || _badTransforms > 0) return false;
    return !checkMemory || MemoryHeldUp();
}

std::string SoakWatch::Summary() const {
    char line[320];
    const int days = int(_dailyRssMb.size());
    std::snprintf(line, sizeof line,
                  "Soak: %d game days, %d game%s, %d error lines, %d non-finite transforms, peak RSS %.1f MB", days,
                  int(_games.size()), _games.size() == 1 ? "" : "s", _errorLines, _badTransforms, peakRssMb());
    // Copied out here because `line` is reused below. The first error is appended to the string
    // directly, so the buffer's size does not cut it.
    std::string out = line;
    MemorySample first, last;
    if (_games.size() > 1 && Mornings(first, last)) {
        std::snprintf(line, sizeof line,
                      "; at a game's first morning RSS %.1f MB (the first %d games' highest) and %.1f MB (the last), "
                      "live heap %.1f and %.1f MB",
                      first.rssMb, FIRST_GAMES, last.rssMb, first.heapMb, last.heapMb);
        out += line;
    } else if (days > GROWTH_FROM_DAY) {
        std::snprintf(line, sizeof line, ", RSS %.1f MB at day %d and %.1f MB at day %d",
                      _dailyRssMb[GROWTH_FROM_DAY - 1], GROWTH_FROM_DAY, _dailyRssMb.back(), days);
        out += line;
    }
    if (_errorLines > 0) out += "; first error: " + _firstError;
    return out;
}

// Games without a morning are listed too, and numbering starts at 1.
std::vector<std::string> SoakWatch::GameLines() const {
    std::vector<std::string> lines;
    for (size_t i = 0; i < _games.size(); ++i) {
        const GameMemory& g = _games[i];
        char line[200], morning[80] = "no morning";
        if (g.hasMorning)
            std::snprintf(morning, sizeof morning, "morning RSS %.1f MB, live heap %.1f MB", g.morning.rssMb,
                          g.morning.heapMb);
        std::snprintf(line, sizeof line, "Soak: game %zu from %.0f s to day %d, %d enemies: %s, peak RSS %.1f MB",
                      i + 1, g.startSeconds, g.lastDay, g.enemiesSpawned, morning, g.peakRssMb);
        lines.push_back(line);
    }
    return lines;
}

}  // namespace nightshore
