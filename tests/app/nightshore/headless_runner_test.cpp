#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/nightshore/HeadlessRunner.h"
#include "engine/gpu/GlContext.h"
#include "engine/log/Log.h"
#include "game/player/PlayerState.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

using namespace nightshore;

namespace {

// One folder per test process: several checkouts may run these tests on one machine at once.
std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("nightshore_test_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A headless run of `seconds` without the sea, small frames for any screenshots.
Options Headless(double seconds) {
    Options o;
    o.headless = true;
    o.seconds = seconds;
    o.ocean = false;
    o.width = 320;
    o.height = 180;
    return o;
}

// The autopilot's touches write information lines; a run's terminal shows its timeline, and the
// game log's warnings and errors, unless asked for more.
TEST(HeadlessRunner, PrintsInformationLinesOnlyWhenVerbose) {
    for (bool verbose : {false, true}) {
        Options o = Headless(3);
        o.verbose = verbose;
        testing::internal::CaptureStderr();
        {
            HeadlessRunner runner(o);
            runner.print = [](const std::string&) {};
            ASSERT_TRUE(runner.Run());
            engine::Log::Warning("a warning still shows");
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("finger") != std::string::npos, verbose) << err;
        EXPECT_NE(err.find("a warning still shows"), std::string::npos);
    }
}

TEST(HeadlessRunner, ShortRunWritesItsScreenshotsAndReport) {
    auto dir = TempDir("short");
    Options o = Headless(2);
    o.screenshotEvery = 1;
    o.screenshotDir = (dir / "shots").string();
    o.reportPath = (dir / "report.json").string();
    std::vector<std::string> lines;
    {
        HeadlessRunner runner(o);
        runner.print = [&](const std::string& l) { lines.push_back(l); };
        ASSERT_TRUE(runner.Run());
        const RunReport& r = runner.report();
        EXPECT_EQ(r.frames, 120);
        EXPECT_NEAR(r.simulatedSeconds, 2.0, 1e-9);
        EXPECT_GT(r.meanFrameMs, 0);
        EXPECT_GE(r.worstFrameMs, r.meanFrameMs);
        EXPECT_GE(r.worstUndrawnFrameMs, r.meanUndrawnFrameMs);
        if (engine::gpu::GlContext::IsCurrent()) {
            ASSERT_EQ(r.screenshots.size(), 2u) << "at 0 s and 1 s";
            EXPECT_EQ(r.shotFrames, 2);
            // The mean and the worst are over every frame, the screenshot frames with the others.
            const double counted = r.meanUndrawnFrameMs * double(r.frames - 2) + r.meanShotFrameMs * 2;
            EXPECT_NEAR(r.meanFrameMs * double(r.frames), counted, 1e-6 * counted);
            EXPECT_GE(r.worstFrameMs, r.meanShotFrameMs);
            for (const Screenshot& s : r.screenshots) EXPECT_TRUE(std::filesystem::exists(s.path)) << s.path;
        }
    }
    std::string json = ReadFile(dir / "report.json");
    for (const char* key : {"\"day\"", "\"time\"", "\"health\"", "\"maxHealth\"", "\"food\"", "\"water\"",
                            "\"killEnemy\"", "\"buildNum\"", "\"fireNum\"", "\"enemiesSpawned\"", "\"enemiesAlive\"",
                            "\"enemiesKilled\"", "\"frames\": 120", "\"shotFrames\"", "\"meanFrameMs\"",
                            "\"worstFrameMs\"", "\"meanUndrawnFrameMs\"", "\"nightfalls\"", "\"daybreaks\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in\n" << json;
    EXPECT_FALSE(lines.empty());
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunner, UnwritableReportFailsTheRun) {
    auto dir = TempDir("unwritable");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";  // a file where the report's folder would be
    Options o = Headless(0.1);
    o.reportPath = (dir / "file" / "report.json").string();
    HeadlessRunner runner(o);
    runner.print = [](const std::string&) {};
    EXPECT_FALSE(runner.Run());
    std::filesystem::remove_all(dir);
}

struct Png {
    float brightness = 0;     // mean luma 0..1
    float red = 0, blue = 0;  // mean channel values 0..1
    bool ok = false;
};

Png Measure(const std::string& path) {
    Png p;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!px) return p;
    double luma = 0, r = 0, b = 0;
    for (int i = 0; i < w * h; ++i) {
        luma += 0.299 * px[i * 4] + 0.587 * px[i * 4 + 1] + 0.114 * px[i * 4 + 2];
        r += px[i * 4];
        b += px[i * 4 + 2];
    }
    double count = 255.0 * w * h;
    p = Png{float(luma / count), float(r / count), float(b / count), true};
    stbi_image_free(px);
    return p;
}

const Screenshot* ShotAt(const RunReport& r, int day, int hour) {
    for (const Screenshot& s : r.screenshots)
        if (s.day == day && int(s.time / 3600) == hour) return &s;
    return nullptr;
}

// The demo end to end: 400 s from 07:00 of day 1 runs through the evening, the night and into the
// next morning (09:40 of day 2), and the pictures show it. The night's enemies come, and the
// scripted player outlives them by shooting.
TEST(HeadlessRunner, FourHundredSecondsCrossANightAndAMorning) {
    auto dir = TempDir("day_night");
    Options o = Headless(400);
    o.dpi = 50;              // the HUD as on a phone of this many pixels: at 96 its controls would cover the view
    o.screenshotEvery = 15;  // 15 s is an hour on the clock: a shot on every hour from 07:00
    o.screenshotDir = (dir / "shots").string();
    o.reportPath = (dir / "report.json").string();
    HeadlessRunner runner(o);
    runner.print = [](const std::string&) {};
    ASSERT_TRUE(runner.Run());
    const RunReport& r = runner.report();

    ASSERT_TRUE(r.end.present);
    EXPECT_EQ(r.frames, 24000);
    EXPECT_EQ(r.end.day, 2);
    EXPECT_NEAR(r.end.time, 9 * 3600 + 40 * 60, 5);
    EXPECT_FALSE(r.end.night);
    EXPECT_TRUE(r.end.playerAlive);
    ASSERT_EQ(r.nightfalls(), 1);
    ASSERT_EQ(r.daybreaks(), 1);
    EXPECT_EQ(r.timeline[0].what, "nightfall");
    EXPECT_NEAR(r.timeline[0].realSeconds, 180, 0.1);  // 12 clock hours at 4 minutes a second
    EXPECT_EQ(r.timeline[1].what, "daybreak");
    EXPECT_NEAR(r.timeline[1].realSeconds, 345, 0.1);
    EXPECT_GT(r.end.food, 0.5f);
    EXPECT_LT(r.end.food, 1.0f) << "food drained over the run";
    EXPECT_GT(r.end.fireNum, 20) << "the autopilot fires the gun in hand";
    EXPECT_GT(r.end.reloads, 0) << "and reloads it";
    EXPECT_GE(r.end.enemiesSpawned, 40) << "a night's enemies, one every 3.5 s";
    EXPECT_GT(r.end.killEnemy, r.end.enemiesSpawned / 2) << "most of them shot";
    EXPECT_EQ(r.end.enemiesAlive + r.end.killEnemy, r.end.enemiesSpawned);

    std::string json = ReadFile(dir / "report.json");
    EXPECT_NE(json.find("\"nightfalls\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"daybreaks\": 1"), std::string::npos);
    EXPECT_NE(json.find("\"day\": 2"), std::string::npos);

    if (!engine::gpu::GlContext::IsCurrent()) GTEST_SKIP() << "no GL: no screenshots to compare";
    const Screenshot* noon = ShotAt(r, 1, 12);
    const Screenshot* midnight = ShotAt(r, 2, 0);
    ASSERT_TRUE(noon && midnight);
    Png day = Measure(noon->path), night = Measure(midnight->path);
    ASSERT_TRUE(day.ok && night.ok);
    EXPECT_NEAR(day.brightness, noon->brightness, 0.01f) << "the report measures the file it wrote";
    EXPECT_GT(day.brightness, 0.4f) << noon->path;
    EXPECT_LT(night.brightness, 0.3f) << midnight->path;
    EXPECT_GT(day.brightness, 2 * night.brightness);
    EXPECT_GT(night.brightness, 0.02f) << "night is moonlit, not black";
    EXPECT_GT(night.blue, night.red) << "night is dark blue";
    std::filesystem::remove_all(dir);
}

// A soak plays on after a game over as a player does: the summary's Back, then Start on the menu
// (closing an ad between games if one covers it), and a new game begins.
TEST(HeadlessRunner, ASoakPlaysANewGameAfterAGameOver) {
    Options o = Headless(8);
    o.soak = true;
    HeadlessRunner runner(o);
    runner.print = [](const std::string&) {};
    runner.afterFrame = [](long long frame) {
        if (frame == 60) game::PlayerState::Over();
    };
    runner.Run();  // the soak's own verdict (memory over 8 s) is not the point here
    const RunReport& r = runner.report();
    ASSERT_EQ(r.timeline.size(), 2u);
    EXPECT_EQ(r.timeline[0].what, "game over");
    EXPECT_EQ(r.timeline[1].what, "new game");
    EXPECT_EQ(r.timeline[1].day, 1) << "the new game's own day and clock, not those of a state not yet started";
    EXPECT_NEAR(r.timeline[1].time, 7 * 3600, 30);
    EXPECT_LT(r.timeline[1].realSeconds, 6) << "back to the menu and straight into a game";
    EXPECT_TRUE(r.end.playerAlive);
    EXPECT_EQ(r.end.day, 1);
}

}  // namespace

// A report that cannot be written fails the run before it starts, naming the reason; a stop signal
// ends the run after its frame, with the partial report written and the run reported as failed.
TEST(HeadlessRunner, ChecksTheReportPathFirstAndWritesAPartialReportWhenStopped) {
    auto dir = TempDir("report_checks");
    std::filesystem::create_directories(dir / "taken");
    std::ofstream(dir / "file") << "x";
    struct Case {
        std::filesystem::path report;
        const char* reason;
    };
    for (const Case& c :
         {Case{dir / "taken", "it is a folder"}, Case{dir / "file" / "report.json", "cannot be made"}}) {
        Options o = Headless(600);
        o.reportPath = c.report.string();
        std::vector<std::string> errors;
        engine::Log::SetHandler([&](engine::LogType t, std::string_view m) {
            if (t == engine::LogType::Error) errors.emplace_back(m);
        });
        HeadlessRunner runner(o);
        long long frames = 0;
        runner.afterFrame = [&](long long) { ++frames; };
        runner.print = [](const std::string&) {};
        EXPECT_FALSE(runner.Run());
        engine::Log::SetHandler(nullptr);
        EXPECT_EQ(frames, 0) << "nothing is simulated before the report is known to be writable";
        ASSERT_EQ(errors.size(), 1u) << c.report;
        EXPECT_NE(errors[0].find(c.report.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }

    // The runner's handlers go back to whatever was there before it (in a test process, maybe a
    // display library's): a marker of ours here.
    using Handler = void (*)(int);
    static constexpr Handler marker = [](int) {};
    const Handler before = std::signal(SIGTERM, marker);
    for (int signal : {SIGINT, SIGTERM}) {
        Options o = Headless(600);
        o.reportPath = (dir / "partial.json").string();
        HeadlessRunner runner(o);
        std::vector<std::string> said;
        runner.print = [&](const std::string& line) { said.push_back(line); };
        runner.afterFrame = [&](long long frame) {
            if (frame == 59) std::raise(signal);
        };
        EXPECT_FALSE(runner.Run());
        EXPECT_EQ(runner.stoppedBySignal(), signal);
        EXPECT_EQ(runner.report().frames, 60) << "the frame in which the signal came is the last";
        std::string json = ReadFile(dir / "partial.json");
        EXPECT_NE(json.find("\"frames\": 60"), std::string::npos) << json;
        EXPECT_NE(json.find(signal == SIGINT ? "\"stoppedBy\": \"SIGINT\"" : "\"stoppedBy\": \"SIGTERM\""),
                  std::string::npos);
        EXPECT_NE(json.find("\"survivalState\": \"alive\""), std::string::npos);
        EXPECT_NE(std::find_if(said.begin(), said.end(), [](auto& l) { return l.rfind("Stopped by SIG", 0) == 0; }),
                  said.end());
    }
    // The handlers are the run's only: a signal after it takes the previous action again.
    EXPECT_EQ(std::signal(SIGTERM, before), marker);
    std::filesystem::remove_all(dir);
}
