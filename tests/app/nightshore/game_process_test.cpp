// The game binary as a tester runs it: output redirected to a file, stopped with a signal, on a
// machine without a GL driver. Each case starts the real executable.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

using testsupport::ReadFile;
using testsupport::ScratchDir;

// The game's executable started with `args`, as a tester starts it.
struct GameProcess : testsupport::ChildProcess {
    GameProcess(const std::vector<std::string>& args, const std::filesystem::path& output,
                const std::vector<std::string>& extraEnv = {})
        : ChildProcess(NIGHTSHORE_GAME_BINARY, args, output, extraEnv) {}
};

// Waits until `file` holds `text` (or the process has ended without it).
bool WaitForText(const std::filesystem::path& file, const std::string& text, pid_t pid) {
    for (int i = 0; i < 6000; ++i) {
        if (ReadFile(file).find(text) != std::string::npos) return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return ReadFile(file).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

}  // namespace

// Redirected output is line-buffered (the start line is in the file while the run goes on), and
// SIGTERM ends a long run with its partial report and the exit status 128 + 15.
TEST(GameProcess, RedirectedOutputKeepsEveryLineAndSigtermWritesThePartialReport) {
    ScratchDir dir("sigterm");
    GameProcess game({"--headless", "--seconds", "1000000", "--no-ocean", "--report", (dir / "report.json").string()},
                     dir / "out.txt");
    ASSERT_GT(game.pid, 0);
    ASSERT_TRUE(WaitForText(dir / "out.txt", "headless: 1e+06 s of play", game.pid))
        << "the start line is not in the redirected output while the run goes on:\n"
        << ReadFile(dir / "out.txt");
    kill(game.pid, SIGTERM);
    EXPECT_EQ(game.Wait(), 128 + SIGTERM);
    std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("Stopped by SIGTERM"), std::string::npos) << out;
    std::string json = ReadFile(dir / "report.json");
    EXPECT_NE(json.find("\"stoppedBy\": \"SIGTERM\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"frames\": 0,"), std::string::npos) << "frames were simulated";
}

// Without a GL driver the headless run says, once, that screenshots are off, and reports no sea.
TEST(GameProcess, WithoutAGlDriverTheRunSaysScreenshotsAreOffAndReportsNoSea) {
    ScratchDir dir("no_gl");
    GameProcess game({"--headless", "--seconds", "1", "--screenshot-every", "0.5", (dir / "shots").string(), "--report",
                      (dir / "report.json").string()},
                     dir / "out.txt", {"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/vendor.json"});
    ASSERT_GT(game.pid, 0);
    EXPECT_EQ(game.Wait(), 0);
    std::string out = ReadFile(dir / "out.txt");
    EXPECT_NE(out.find("No GL context: screenshots are off and the sea is left out."), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
    std::string json = ReadFile(dir / "report.json");
    EXPECT_NE(json.find("\"ocean\": false"), std::string::npos) << json;
    EXPECT_EQ(json.find(".png"), std::string::npos) << json;
}

// A display whose GL driver answers the context request with an X error (indirect GLX here) used
// to end the process inside Xlib; the game says why in one line and plays the headless demo.
TEST(DesktopGameProcess, AMissingGlDriverFallsBackToTheHeadlessDemo) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
    ScratchDir dir("indirect_glx");
    GameProcess game({"--skip-menu", "--mute", "--seconds", "1", "--report", (dir / "report.json").string(),
                      "--screenshot-every", "10", (dir / "shots").string()},
                     dir / "out.txt", {"LIBGL_ALWAYS_INDIRECT=1"});
    ASSERT_GT(game.pid, 0);
    const int status = game.Wait();
    std::string out = ReadFile(dir / "out.txt");
    if (out.find("No window") == std::string::npos && status == 0)
        GTEST_SKIP() << "this display's GL driver serves indirect contexts; nothing to fall back from";
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("No window (no OpenGL 4.3 core or ES 3.1 context on this display"), std::string::npos) << out;
    EXPECT_EQ(out.find("X Error"), std::string::npos) << out;
    EXPECT_NE(out.find("headless: 1 s of play"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir / "report.json"));
}
