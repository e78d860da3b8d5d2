/*
 * Plays the game scene in a fixed-step loop and turns what it observes into printed lines,
 * screenshots and a JSON report. Setup puts the global engine state in place in a set order, then
 * each pass of Run lets the autopilot act, ticks the application, saves a screenshot when one is
 * due and hands one survival snapshot to the timeline watcher, the night ledger and the soak
 * watch. Results gather in _report, which is written last. An output that fails during the loop
 * does not stop it but makes Run return false. The destructor takes down the global state, so two
 * runners must not overlap.
 */
#include "app/nightshore/HeadlessRunner.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/nightshore/AdsSetup.h"
#include "app/nightshore/Autopilot.h"
#include "app/nightshore/Controls.h"
#include "app/nightshore/GameProbe.h"
#include "app/nightshore/LogFilter.h"
#include "app/nightshore/NightLedger.h"
#include "app/nightshore/SoakWatch.h"
#include "app/nightshore/ViewShot.h"
#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/ads/AdManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gpu/GlContext.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/screen/Screen.h"

namespace nightshore {

using engine::App;
using engine::Log;

namespace {
// GCC announces AddressSanitizer with a macro, Clang through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool BUILT_WITH_ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a compiler without __has_feature could not parse the call if
// it stood in the same condition as the defined() check.
constexpr bool BUILT_WITH_ADDRESS_SANITIZER = true;
#else
constexpr bool BUILT_WITH_ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool BUILT_WITH_ADDRESS_SANITIZER = false;
#endif
using Clock = std::chrono::steady_clock;
// %g drops trailing zeros and keeps six significant digits: 60 gives "60", 0.5 gives "0.5", and
// 2592000 gives "2.592e+06".
std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", s);
    return buf;
}
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// "120 frames, 0.812 ms mean, 3.100 ms worst", and with screenshots which frames drew them and what
// the others cost alone.
std::string FrameTimesText(const RunReport& r) {
    char text[192];
    // snprintf returns the length the full text would have had, or a negative value on error, so n
    // must be checked against the buffer before it serves as an offset for the second part.
    int n = std::snprintf(text, sizeof text, "%lld frames, %.3f ms mean, %.3f ms worst", r.frames, r.meanFrameMs,
                          r.worstFrameMs);
    if (r.shotFrames > 0 && n > 0 && size_t(n) < sizeof text)
        std::snprintf(text + n, sizeof text - size_t(n),
                      " (%lld drew a screenshot, %.1f ms mean; the others %.3f ms mean, %.3f ms worst)", r.shotFrames,
                      r.meanShotFrameMs, r.meanUndrawnFrameMs, r.worstUndrawnFrameMs);
    return text;
}

// SIGINT and SIGTERM end a run after its current frame; the report of what ran is still written.
volatile std::sig_atomic_t g_stopSignal = 0;
// A signal handler may do very little, so this one just stores the number. Run reads it at the end
// of each frame and does the printing and reporting in normal code.
extern "C" void OnStopSignal(int signal) { g_stopSignal = signal; }

// Installs the stop handlers for a run's length and puts the previous ones back after it.
class StopSignals {
public:
    StopSignals() {
        // Cleared before the handlers go in, so a signal that stopped an earlier run does not end
        // this one after its first frame.
        g_stopSignal = 0;
        // The struct keyword is required because sigaction is also the name of the function called
        // below.
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInt);
        sigaction(SIGTERM, &action, &_previousTerm);
    }
    ~StopSignals() {
        sigaction(SIGINT, &_previousInt, nullptr);
        sigaction(SIGTERM, &_previousTerm, nullptr);
    }
    // A copy would put the old handlers back when it died, while the run it was copied from still
    // needed the new ones.
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    struct sigaction _previousInt {
    }, _previousTerm{};
};
}  // namespace

HeadlessRunner::HeadlessRunner(Options options) : _options(std::move(options)) {}

HeadlessRunner::~HeadlessRunner() {
    Log::SetHandler(nullptr);
    // The application was given a plain pointer to _renderer, so it is cleared before the renderer
    // shuts down and is freed.
    App::SetFrameRenderer(nullptr);
    engine::ads::AdManager::Install(nullptr);  // its views leave with the scene
    App::Reset();                              // the scene goes while the GL context is still current
    if (_renderer) _renderer->Shutdown();
    content::GameSceneSettings::ocean = false;
}

void HeadlessRunner::Say(const std::string& line) const {
    if (print) print(line);
    else std::printf("%s\n", line.c_str());
}

bool HeadlessRunner::CheckReportPath() const {
    if (_options.reportPath.empty()) return true;
    std::filesystem::path path(_options.reportPath);
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        Log::Error("Headless: cannot write the report '" + _options.reportPath + "': its folder cannot be made (" +
                   ec.message() + ")");
        return false;
    }
    // An error from this query counts as "not a folder"; the fopen below then reports whatever is
    // really wrong with the path.
    if (std::filesystem::is_directory(path, ec)) {
        Log::Error("Headless: cannot write the report '" + _options.reportPath + "': it is a folder");
        return false;
    }
    // Opening for writing is the real permission test. It also creates the file or empties an
    // existing one, so a run that ends before WriteReport leaves an empty file behind.
    std::FILE* file = std::fopen(_options.reportPath.c_str(), "wb");
    if (!file) {
        Log::Error("Headless: cannot write the report '" + _options.reportPath + "': " + std::strerror(errno));
        return false;
    }
    std::fclose(file);
    return true;
}

bool HeadlessRunner::Setup() {
    App::Reset();
    if (!CheckReportPath()) return false;
    // The timeline is the run's own report; the game's information lines (every touch of the
    // autopilot) would bury it.
    InstallRunLog(_options.verbose);
    engine::Audio::SetBackend(nullptr);  // the recorder: no sound device
    // Seeded before the scene loads, so random draws made during loading follow the seed as well.
    engine::Random::InitState(_options.seed);
    ApplyAdsOptions(_options);
    // As a window of that size: taller than wide, the game plays in the band across its middle,
    // and the screenshots are that band.
    engine::Screen::SetFrame(_options.width, _options.height);
    engine::Screen::SetDpi(_options.dpi);
    _report.ocean = _options.ocean;

    bool wantShots = _options.screenshotEvery > 0;
    // A context is requested just when screenshots or the sea need one. Failing to get it is not
    // an error: both features are switched off and the simulation goes on.
    if ((wantShots || _options.ocean) && !engine::gpu::GlContext::EnsureHeadless()) {
        Say(std::string("No GL context: ") + (wantShots ? "screenshots are off" : "") +
            (wantShots && _options.ocean ? " and " : "") + (_options.ocean ? "the sea is left out" : "") + ".");
        wantShots = false;
        _options.ocean = false;
        // The report took its ocean flag from the options above, so it has to be corrected along
        // with them.
        _report.ocean = false;
    }
    if (wantShots) {
        std::error_code ec;
        std::filesystem::create_directories(_options.screenshotDir, ec);
        if (ec) {
            Log::Error("Headless: cannot create the screenshot folder '" + _options.screenshotDir +
                       "': " + ec.message());
            return false;
        }
        _renderer = std::make_unique<engine::SceneRenderer>();
        // If the renderer cannot start it is dropped, and Run takes a null _renderer to mean that
        // no frame is a screenshot frame.
        if (!_renderer->Initialize(nullptr, engine::Screen::width(), engine::Screen::height())) _renderer.reset();
    }

    content::RegisterScenes();
    // These settings are static and are set before LoadScene so that they are in place while the
    // scene is built.
    content::GameSceneSettings::ocean = _options.ocean;
    content::GameSceneSettings::enemies = _options.enemies;
    content::GameSceneSettings::seaSize = _options.seaSize;
    App::LoadScene(content::GAME_SCENE);
    if (!App::ActiveScene()) {
        Log::Error("Headless: the game scene did not load");
        return false;
    }
    UseControlScheme(false);  // the autopilot touches the screen like a phone player
    if (_options.soak) _soak = std::make_unique<SoakWatch>();
    if (_options.autopilot) {
        _autopilot = std::make_unique<Autopilot>(_options.seed, content::IslandHeight);
        _autopilot->wanderRadius = content::ISLAND_RADIUS * 0.7f;
        _autopilot->replay = _options.soak;  // a month of play is many games
    }
    return true;
}

bool HeadlessRunner::Run() {
    // Taken before Setup, so wallSeconds includes loading, while the real-time factor in the
    // summary counts just the time spent in frames.
    auto runStart = Clock::now();
    StopSignals stopSignals;
    // Reset before Setup, because Setup already writes the ocean flag into it.
    _report = RunReport{};
    if (!Setup()) return false;
    // Printed after Setup because Setup may have turned the ocean off and decides whether there is
    // an autopilot.
    Say("Nightshore " + App::version() + " headless: " + Seconds(_options.seconds) + " s of play" +
        (_options.ocean ? "" : ", no ocean") + (_autopilot ? ", autopilot" : "") +
        (engine::gpu::GlContext::IsCurrent() ? "; " + engine::gpu::GlContext::Description() : ""));

    // Rounds up to whole frames, so 0.01 s still plays one. The small subtraction absorbs
    // floating-point error: 2 s divided by 1/60 might come out a hair above 120, and would
    // otherwise become 121 frames.
    const long long frames = std::llround(std::ceil(_options.seconds / FRAME_SECONDS - 1e-6));
    TimelineWatcher watcher;
    NightLedger ledger;
    watcher.Observe(ReadSurvival(), 0, _report.timeline);
    double nextShot = 0, simMs = 0, shotMs = 0;
    long long simFrames = 0, shotFrames = 0;
    bool ok = true;
    for (long long f = 0; f < frames; ++f) {
        double t = double(f) * FRAME_SECONDS;  // simulated time at the start of this frame
        // The tolerance keeps rounding in t from delaying a shot by a frame. With a shot every 10
        // s, frames 0, 600 and 1200 draw one.
        bool shot = _renderer && t + 1e-9 >= nextShot;
        auto start = Clock::now();
        if (_autopilot) _autopilot->BeforeFrame(t);
        // The renderer is attached just for the frames that need a picture; the others tick
        // without it, which keeps them fast.
        App::SetFrameRenderer(shot ? _renderer.get() : nullptr);
        App::Tick(float(FRAME_SECONDS));
        if (f == 0 && !_options.openView.empty()) OpenViewForShots(_options.openView);
        if (shot) {
            // The call stands before "&& ok" so that later screenshots are still taken after one
            // has failed. The time passed is the end of the frame, the same stamp the timeline
            // events get.
            ok = TakeScreenshot(t + FRAME_SECONDS) && ok;
            nextShot += _options.screenshotEvery;
        }
        // Covers the autopilot, the tick and, on a screenshot frame, the saving of the picture.
        // That last cost would swamp the simulation's, so the two kinds of frame are totalled
        // apart.
        const double ms = MsSince(start);
        (shot ? shotMs : simMs) += ms;
        ++(shot ? shotFrames : simFrames);
        _report.worstFrameMs = std::max(_report.worstFrameMs, ms);
        if (!shot) _report.worstUndrawnFrameMs = std::max(_report.worstUndrawnFrameMs, ms);
        // Remembers where this frame's events begin, so that the loop below prints the new ones
        // and not the whole timeline again.
        size_t before = _report.timeline.size();
        const SurvivalSnapshot now = ReadSurvival();
        watcher.Observe(now, t + FRAME_SECONDS, _report.timeline);
        // Read before Observe: open before and closed after means that the night ended in this
        // frame and the last entry in nights is the finished one.
        const bool nightOpen = ledger.open();
        ledger.Observe(now, t + FRAME_SECONDS, _report.nights);
        for (size_t i = before; i < _report.timeline.size(); ++i) {
            const TimelineEvent& e = _report.timeline[i];
            char line[128];
            std::snprintf(line, sizeof line, "[%7.1f s] day %d %s  %s", e.realSeconds, e.day, ClockText(e.time).c_str(),
                          e.what.c_str());
            Say(line);
        }
        if (nightOpen && !ledger.open()) Say("Night: " + NightText(_report.nights.back()));
        // Nothing reads the recorder's plays in a headless run; kept, a month of play would hold every
        // shot and footstep, with a reference to its clip, to the end.
        if (engine::RecordingAudioBackend* recorder = engine::Audio::Recorder()) recorder->Clear();
        if (_soak) _soak->AfterFrame(App::ActiveScene(), t + FRAME_SECONDS, &now);
        if (afterFrame) afterFrame(f);
        if (App::quitRequested()) break;
        // Checked after the frame has been counted, observed and passed to afterFrame, so the
        // report never holds half a frame.
        if (g_stopSignal) {
            _report.stoppedBySignal = g_stopSignal;
            break;
        }
    }
    App::SetFrameRenderer(nullptr);
    if (ledger.open()) Say("Night (under way at the end): " + NightText(_report.nights.back()));

    // Counts the frames that ran, not those planned: a run stopped after 90 frames reports 1.5
    // simulated seconds.
    _report.frames = simFrames + shotFrames;
    _report.shotFrames = shotFrames;
    _report.simulatedSeconds = double(_report.frames) * FRAME_SECONDS;
    _report.meanFrameMs = _report.frames ? (simMs + shotMs) / double(_report.frames) : 0;
    _report.meanUndrawnFrameMs = simFrames ? simMs / double(simFrames) : 0;
    _report.meanShotFrameMs = shotFrames ? shotMs / double(shotFrames) : 0;
    _report.end = ReadSurvival();
    _report.wallSeconds = MsSince(runStart) / 1000.0;
    if (_report.stoppedBySignal)
        Say(std::string("Stopped by ") + (_report.stoppedBySignal == SIGINT ? "SIGINT" : "SIGTERM") + " after " +
            Seconds(_report.simulatedSeconds) + " s of play.");

    const SurvivalSnapshot& e = _report.end;
    char summary[512];
    std::snprintf(summary, sizeof summary,
                  "End: day %d %s, %s, health %d/%d, food %.2f, water %.2f, enemies %d spawned, %d alive, %d killed, "
                  "built %d, shots %d, reloads %d; %s (%s real time)",
                  e.day, ClockText(e.time).c_str(),
                  !e.present      ? "no game"
                  : e.playerAlive ? "the player alive"
                                  : "game over",
                  e.health, e.maxHealth, e.food, e.water, e.enemiesSpawned, e.enemiesAlive, e.killEnemy, e.buildNum,
                  e.fireNum, e.reloads, FrameTimesText(_report).c_str(),
                  RealTimeFactorText(_report.simulatedSeconds, (simMs + shotMs) / 1000.0).c_str());
    Say(summary);
    if (_autopilot) {
        const LootTally& l = _autopilot->loot().tally();
        // The values are filled in by position, so their order must match the members of the
        // report's loot record; swapping two would still compile.
        _report.loot = {l.cratesOpened, l.bonusOpens,     l.itemsLooted,  l.quickBarMoves,
                        l.discarded,    l.catalogueFills, l.roundsLooted, l.gunsLooted};
        std::snprintf(summary, sizeof summary,
                      "Loot: %d crates opened (%d with the bonus), %d items into the backpack (%d rounds, %d guns), "
                      "%d onto the quick bar, %d thrown away, %d from the catalogue",
                      l.cratesOpened, l.bonusOpens, l.itemsLooted, l.roundsLooted, l.gunsLooted, l.quickBarMoves,
                      l.discarded, l.catalogueFills);
        Say(summary);
    }
    if (_soak) {
        const bool checkMemory = !BUILT_WITH_ADDRESS_SANITIZER;  // its shadow memory is not the game's
        for (const std::string& line : _soak->GameLines()) Say(line);
        Say(_soak->Summary());
        if (!_soak->Passed(checkMemory)) {
            Say("Soak: FAILED");
            ok = false;
        }
    }
    // WriteReport comes first in the expression so that the report is written even when a
    // screenshot or the soak check has failed.
    if (!_options.reportPath.empty()) ok = WriteReport() && ok;
    return ok && !_report.stoppedBySignal;
}

bool HeadlessRunner::TakeScreenshot(double realSeconds) {
    SurvivalSnapshot s = ReadSurvival();
    char name[96];
    std::string clock = ClockText(s.time);
    // The seconds are padded to six characters so that names sort by time up to 9999.9 s: 12.5
    // becomes 0012.5. Character 2 of the clock text, its separator, is left out of the file name.
    std::snprintf(name, sizeof name, "shot_%06.1fs_day%d_%c%c-%c%c.png", realSeconds, s.day, clock[0], clock[1],
                  clock[3], clock[4]);
    std::string path = (std::filesystem::path(_options.screenshotDir) / name).string();
    if (!_renderer->SavePng(path)) return false;
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    // A failed read-back does not lose the entry: the picture is already saved, so it is listed
    // with brightness 0.
    float brightness = _renderer->ReadPixels(rgba, w, h) ? MeanBrightness(rgba) : 0;
    _report.screenshots.push_back(Screenshot{path, realSeconds, s.day, s.time, brightness});
    return true;
}

bool HeadlessRunner::WriteReport() const {
    std::filesystem::path path(_options.reportPath);
    std::error_code ec;
    // An error here is not examined, since without the folder the stream below fails to open and
    // the test after the write catches that.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    out << ToJson(_report);
    if (!out) {
        Log::Error("Headless: cannot write the report '" + _options.reportPath + "'");
        return false;
    }
    Say("Report: " + _options.reportPath);
    return true;
}

}  // namespace nightshore
