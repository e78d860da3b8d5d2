#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/nightshore/HeadlessRunner.h"
#include "engine/gpu/GlContext.h"

using namespace nightshore;

namespace {

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("nightshore_test_" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HeadlessRunner, ShortRunWritesItsScreenshotsAndReport) {
    auto dir = TempDir("short");
    Options o;
    o.headless = true;
    o.seconds = 2;
    o.ocean = false;
    o.width = 320;
    o.height = 180;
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
        if (engine::gpu::GlContext::IsCurrent()) {
            ASSERT_EQ(r.screenshots.size(), 2u) << "at 0 s and 1 s";
            for (const Screenshot& s : r.screenshots) EXPECT_TRUE(std::filesystem::exists(s.path)) << s.path;
        }
    }
    std::string json = ReadFile(dir / "report.json");
    for (const char* key : {"\"day\"", "\"time\"", "\"health\"", "\"maxHealth\"", "\"food\"", "\"water\"",
                            "\"killEnemy\"", "\"buildNum\"", "\"fireNum\"", "\"frames\": 120", "\"meanFrameMs\"",
                            "\"worstFrameMs\"", "\"nightfalls\"", "\"daybreaks\""})
        EXPECT_NE(json.find(key), std::string::npos) << key << " in\n" << json;
    EXPECT_FALSE(lines.empty());
    std::filesystem::remove_all(dir);
}

TEST(HeadlessRunner, UnwritableReportFailsTheRun) {
    auto dir = TempDir("unwritable");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "file") << "x";  // a file where the report's folder would be
    Options o;
    o.headless = true;
    o.seconds = 0.1;
    o.ocean = false;
    o.reportPath = (dir / "file" / "report.json").string();
    HeadlessRunner runner(o);
    runner.print = [](const std::string&) {};
    EXPECT_FALSE(runner.Run());
    std::filesystem::remove_all(dir);
}

}  // namespace
