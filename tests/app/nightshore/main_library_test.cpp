// The `main` shared library as a phone's activity uses it: loaded by path, entered through its
// exported SDL_main with a command line, its status handed back. The desktop stand-in for the
// activity (nightshore_activity) does the loading, in a process of its own as on a phone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `program` with `args`, stdout and stderr into `output`; the exit status (128 + signal when
// killed).
int RunProcess(const std::string& program, const std::vector<std::string>& args, const std::filesystem::path& output) {
    std::vector<std::string> store{program};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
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

struct Scratch {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("nightshore_main_library_" + std::to_string(getpid()));
    Scratch() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
};

}  // namespace

// Entered through SDL_main, the library plays the same headless game as the desktop executable:
// the same report at the same seed, and a screenshot.
TEST(MainLibrary, SdlMainPlaysTheGameAsTheExecutableDoes) {
    Scratch dir;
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
    Scratch dir;
    EXPECT_EQ(RunProcess(NIGHTSHORE_ACTIVITY_HOST, {NIGHTSHORE_MAIN_LIBRARY, "--no-such-flag"}, dir.path / "out.txt"),
              2);
    EXPECT_NE(ReadFile(dir.path / "out.txt").find("nightshore: unknown flag '--no-such-flag'"), std::string::npos)
        << ReadFile(dir.path / "out.txt");
    EXPECT_EQ(RunProcess(NIGHTSHORE_ACTIVITY_HOST, {NIGHTSHORE_MAIN_LIBRARY, "--help"}, dir.path / "help.txt"), 0);
    EXPECT_NE(ReadFile(dir.path / "help.txt").find("Usage: nightshore"), std::string::npos);
}
