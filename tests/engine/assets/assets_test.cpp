/*
 * Reads assets through each root and compares the bytes with the same files read directly, then
 * asks for missing ones through the font, shader and compute loaders. Log lines are matched by
 * position, so the order of the requests and of the expected lines must stay the same.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/gpu/ComputeShader.h"
#include "engine/render/Font.h"
#include "engine/render/Shader.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {
// Binary mode keeps every byte as stored. A file that can't be opened gives an empty string, which
// the caller's check on the expected bytes turns into a failure.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// Each root the desktop has: the source tree, the system's font folder, an absolute path.
TEST(Assets, ReadsAFileByItsAssetPathFromEachRoot) {
    test::SceneHarness h;
    // The process id keeps test processes running at the same time from sharing this file.
    const auto temp = std::filesystem::temp_directory_path() / ("nightshore_asset_" + std::to_string(getpid()));
    // The explicit length 5 keeps the bytes after the embedded zero; without it the string would
    // end after "a". The temporary stream closes at the end of the statement, so the file is
    // complete before it is read.
    std::ofstream(temp, std::ios::binary) << std::string("a\0b\r\n", 5);
    struct Case {
        std::string path;
        std::string expected;
    } cases[] = {
        {"engine/render/shaders/Lit.glsl",
         FileBytes(std::string(NIGHTSHORE_SOURCE_DIR) + "/engine/render/shaders/Lit.glsl")},
        {"game/ocean/FFT.comp", FileBytes(std::string(NIGHTSHORE_SOURCE_DIR) + "/game/ocean/FFT.comp")},
        {"fonts/DejaVuSans.ttf", FileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")},
        {temp.string(), std::string("a\0b\r\n", 5)},
    };
    for (const Case& c : cases) {
        ASSERT_FALSE(c.expected.empty()) << c.path;
        std::string text;
        EXPECT_TRUE(Assets::Exists(c.path)) << c.path;
        ASSERT_TRUE(Assets::Read(c.path, text, "unused")) << c.path;
        EXPECT_EQ(text, c.expected) << c.path << ": byte for byte, binary included";
    }
    std::vector<uint8_t> ttf;
    ASSERT_TRUE(Assets::Read(Font::regularPath, ttf, "unused"));
    // Compares with the font entry by its index, so reordering the cases breaks this check.
    EXPECT_EQ(ttf.size(), cases[2].expected.size());
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
    std::filesystem::remove(temp);
}

// The font, a shader and a compute program that are not there: each gets the same one line (the
// path, where it was looked for, what the game does without it), and the caller carries on.
TEST(Assets, AMissingFileGetsTheSameOneLineWhoeverAskedForIt) {
    test::SceneHarness h;
    EXPECT_EQ(Font::Get("fonts/NoSuchFont.ttf"), nullptr);
    // A missing shader still yields an object, only not loaded, while a missing font or compute
    // program yields null.
    EXPECT_FALSE(Shader::Find("NoSuchShader")->loaded());
    EXPECT_FALSE(Shader::Find("game/none/NoSuchSurface")->loaded());
    EXPECT_EQ(gpu::ComputeShader::Load("game/none/NoSuch.comp"), nullptr);
    EXPECT_EQ(Font::Get("/nonexistent/Absolute.ttf"), nullptr);
    const std::string source = NIGHTSHORE_SOURCE_DIR;
    const std::vector<std::string> expected = {
        "error: Missing asset fonts/NoSuchFont.ttf (looked in /usr/share/fonts/truetype/dejavu, " + source,
        "error: Missing asset engine/render/shaders/NoSuchShader.glsl (looked in " + source,
        "error: Missing asset game/none/NoSuchSurface.glsl (looked in " + source,
        "error: Missing asset game/none/NoSuch.comp (looked in " + source,
        "error: Missing asset /nonexistent/Absolute.ttf (no such file): texts in this font are not drawn",
    };
    // Must hold before the loop and the fixed indices below use the list of problems.
    ASSERT_EQ(h.problems().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::string& line = h.problems()[i];
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix and leaves the rest of the line open.
        EXPECT_EQ(line.rfind(expected[i], 0), 0u) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
    EXPECT_NE(h.problems()[0].find("): texts in this font are not drawn"), std::string::npos) << h.problems()[0];
    EXPECT_NE(h.problems()[1].find("): drawing with the fallback"), std::string::npos) << h.problems()[1];
    EXPECT_NE(h.problems()[3].find("): its compute work is not done"), std::string::npos) << h.problems()[3];
    // Asked again, the font and the shader are not looked for (nor reported) twice.
    Font::Get("fonts/NoSuchFont.ttf");
    Shader::Find("NoSuchShader");
    // An unchanged count shows that the repeated requests logged nothing.
    EXPECT_EQ(h.problems().size(), expected.size());
}
