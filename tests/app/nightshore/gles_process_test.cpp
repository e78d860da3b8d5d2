// `nightshore --gles --headless` plays the game on an OpenGL ES 3.1 context with the same
// screenshots as the desktop context: the same seed and frame times give the same world, and what
// the two APIs draw (the sea's compute included) differs by at most a small per-pixel tolerance.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Pixels are packed three bytes each, row after row; `rgb` stays empty when the file could not be
// loaded.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Image Load(const std::filesystem::path& path) {
    Image image;
    int channels = 0;
    // The final 3 makes stb_image convert to RGB whatever the file holds, so `channels` only
    // receives the file's own count and the size below uses 3.
    if (unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3)) {
        image.rgb.assign(data, data + size_t(image.width) * size_t(image.height) * 3);
        stbi_image_free(data);
    }
    return image;
}

std::string PlayHeadless(const std::filesystem::path& dir, bool gles) {
    // The folder has to exist before the command runs, because the shell opens out.txt there
    // before it starts the game.
    std::filesystem::create_directories(dir);
    const std::filesystem::path out = dir / "out.txt";
    const std::string command =
        std::string(NIGHTSHORE_GAME_BINARY) + (gles ? " --gles" : "") +
        " --headless --seconds 1.05 --size 480x270 --seed 7 --sea-size 64 --screenshot-every 1 " + dir.string() +
        " > " + out.string() + " 2>&1";
    // A failed run is recorded but does not stop here, so the caller still gets the output to
    // search and print.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(GameProcess, GlesHeadlessScreenshotsAreTheDesktopOnes) {
    const auto root = std::filesystem::temp_directory_path() / ("nightshore_gles_" + std::to_string(getpid()));
    std::filesystem::remove_all(root);
    const std::string desktopOut = PlayHeadless(root / "desktop", false);
    const std::string esOut = PlayHeadless(root / "es", true);
    if (desktopOut.find("No GL context") != std::string::npos) GTEST_SKIP() << "no GL on this machine: " << desktopOut;
    EXPECT_EQ(desktopOut.find("OpenGL ES"), std::string::npos) << desktopOut;
    EXPECT_NE(esOut.find("OpenGL ES"), std::string::npos) << "the --gles run draws with OpenGL ES: " << esOut;
    // A run of 1.05 s with a shot every second reaches 0 s and 1 s; one second is four clock
    // minutes, hence 07-00 and 07-04.
    for (const char* shot : {"shot_0000.0s_day1_07-00.png", "shot_0001.0s_day1_07-04.png"}) {
        SCOPED_TRACE(shot);
        const Image a = Load(root / "desktop" / shot), b = Load(root / "es" / shot);
        // Two failed loads would compare equal in size, and the share below would divide by zero.
        ASSERT_FALSE(a.rgb.empty());
        ASSERT_EQ(a.rgb.size(), b.rgb.size());
        size_t over = 0;
        int largest = 0;
        for (size_t i = 0; i < a.rgb.size(); i += 3) {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])));
            largest = std::max(largest, worst);
            // A pixel counts once, by its worst channel: a difference of 8 passes, 9 counts.
            over += worst > 8 ? 1 : 0;
        }
        // Of 480 x 270 = 129600 pixels, 129 may be over and 130 fail; `largest` is reported, not
        // limited.
        EXPECT_LE(double(over) / double(a.rgb.size() / 3), 0.001) << "largest channel difference " << largest;
    }
    std::filesystem::remove_all(root);
}
