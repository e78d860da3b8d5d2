// The `main` shared library as a phone's activity uses it: loaded by path, entered through its
// exported SDL_main with a command line, its status handed back. The desktop stand-in for the
// activity (nightshore_activity) does the loading, in a process of its own as on a phone.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"

namespace {

using testsupport::ReadFile;

int RunProcess(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& output) {
    return testsupport::ChildProcess(program, args, output).Wait();
}

// The report's lines that do not depend on the machine's speed (frame times are measured).
std::string SteadyLines(const std::string& json) {
    std::istringstream in(json);
    std::string line, out;
    while (std::getline(in, line))
        if (line.find("Ms\"") == std::string::npos && line.find("wallSeconds") == std::string::npos &&
            line.find(".png") == std::string::npos)
            out += line + "\n";
    return out;
}

}  // namespace

// Entered through SDL_main, the library plays the same headless game as the desktop executable:
// the same report at the same seed, and a screenshot.
TEST(MainLibrary, SdlMainPlaysTheGameAsTheExecutableDoes) {
    testsupport::ScratchDir dir("main_library");
    auto flags = [&](const char* name) {
        return std::vector<std::string>{"--headless",
                                        "--no-ocean",
                                        "--seconds",
                                        "1",
                                        "--seed",
                                        "7",
                                        "--report",
                                        (dir.path / name).string() + ".json",
                                        "--screenshot-every",
                                        "1",
                                        (dir.path / name).string()};
    };
    std::vector<std::string> viaLibrary{NIGHTSHORE_MAIN_LIBRARY};
    for (auto& f : flags("library")) viaLibrary.push_back(f);
    ASSERT_EQ(RunProcess(NIGHTSHORE_ACTIVITY_HOST, viaLibrary, dir.path / "library.txt"), 0)
        << ReadFile(dir.path / "library.txt");
    ASSERT_EQ(RunProcess(NIGHTSHORE_GAME_BINARY, flags("executable"), dir.path / "executable.txt"), 0)
        << ReadFile(dir.path / "executable.txt");

    const std::string library = ReadFile(dir.path / "library.json"),
                      executable = ReadFile(dir.path / "executable.json");
    EXPECT_NE(library.find("\"frames\": 60,"), std::string::npos) << library;
    EXPECT_EQ(SteadyLines(library), SteadyLines(executable));
    bool shot = false;
    for (auto& entry : std::filesystem::directory_iterator(dir.path / "library"))
        shot = shot || (entry.path().extension() == ".png" && entry.file_size() > 0);
    EXPECT_TRUE(shot) << "no screenshot through the library";
}

// The command line reaches the game's program and its status comes back: a bad flag is refused as
// the executable refuses it, with status 2.
TEST(MainLibrary, SdlMainPassesTheCommandLineAndReturnsTheStatus) {
    testsupport::ScratchDir dir("main_library");
    EXPECT_EQ(RunProcess(NIGHTSHORE_ACTIVITY_HOST, {NIGHTSHORE_MAIN_LIBRARY, "--no-such-flag"}, dir.path / "out.txt"),
              2);
    EXPECT_NE(ReadFile(dir.path / "out.txt").find("nightshore: unknown flag '--no-such-flag'"), std::string::npos)
        << ReadFile(dir.path / "out.txt");
    EXPECT_EQ(RunProcess(NIGHTSHORE_ACTIVITY_HOST, {NIGHTSHORE_MAIN_LIBRARY, "--help"}, dir.path / "help.txt"), 0);
    EXPECT_NE(ReadFile(dir.path / "help.txt").find("Usage: nightshore"), std::string::npos);
}
