/*
 * Hands ParseOptions lists of words, as they would follow the program name, and checks the result
 * it returns, the Options it fills in and the error text it leaves. Good lists must return true
 * and set the fields; bad ones must return false with an error that names the flag. HelpText is
 * tested apart from the parser, by searching its text for flag names.
 */
#include "app/nightshore/Options.h"

#include <gtest/gtest.h>

using namespace nightshore;

namespace {

TEST(Options, DefaultsAreAWindowWithTouchControls) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseOptions({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.desktopControls);
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_EQ(o.targetFrameRate, -1);
}

TEST(Options, EveryFlagIsParsed) {
    Options o;
    std::string error;
    // All the flags go through one call, so a flag that took too many or too few words would upset
    // the ones after it. --screenshot-every takes two: the interval, 3, and the directory,
    // "shots".
    ASSERT_TRUE(ParseOptions({"--headless",
                              "--seconds",
                              "12.5",
                              "--screenshot-every",
                              "3",
                              "shots",
                              "--report",
                              "out/r.json",
                              "--no-ocean",
                              "--no-autopilot",
                              "--seed",
                              "99",
                              "--size",
                              "640x360",
                              "--fps",
                              "30",
                              "--fullscreen",
                              "--desktop-controls",
                              "--mute",
                              "--skip-menu",
                              "--verbose",
                              "--ads",
                              "no-fill",
                              "--offline",
                              "--gles",
                              "--dpi",
                              "320"},
                             o, error))
        << error;
    EXPECT_TRUE(o.verbose);
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 12.5);
    EXPECT_DOUBLE_EQ(o.screenshotEvery, 3);
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.reportPath, "out/r.json");
    // The --no- flags clear fields, so these two are expected false where the other switches are
    // expected true.
    EXPECT_FALSE(o.ocean);
    EXPECT_FALSE(o.autopilot);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    EXPECT_EQ(o.targetFrameRate, 30);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_TRUE(o.desktopControls);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.skipMenu);
    EXPECT_EQ(o.adsMode, "no-fill");
    EXPECT_TRUE(o.offline);
    EXPECT_TRUE(o.gles);
    EXPECT_FLOAT_EQ(o.dpi, 320);
}

TEST(Options, BadCommandLinesNameTheFlag) {
    // The flag at fault must come first in each row, because the loop looks for args[0] in the
    // error. "nan" has its own row since it compares false with every number, so a plain "below
    // zero" check would let it through. {"--screenshot-every", "5"} lacks its directory, while the
    // row after it has one and fails on the zero interval.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds"},
        {"--seconds", "-1"},
        {"--seconds", "ten"},
        {"--seconds", "nan"},
        {"--screenshot-every", "5"},
        {"--screenshot-every", "0", "d"},
        {"--report"},
        {"--size", "640"},
        {"--size", "0x0"},
        {"--fps", "0"},
        {"--fps", "-2"},
        {"--seed", "-3"},
        {"--frobnicate"},
        {"--ads"},
        {"--ads", "always"},
        {"--dpi", "0"},
        {"--dpi"},
    };
    for (const auto& args : bad) {
        // Fresh for each row, so a message left by the row before cannot satisfy the search.
        Options o;
        std::string error;
        EXPECT_FALSE(ParseOptions(args, o, error)) << args[0];
        EXPECT_NE(error.find(args[0]), std::string::npos) << error;
    }
}

TEST(Options, HelpListsEveryFlag) {
    std::string help = HelpText();
    // Typed out by hand: a new flag is checked only once its name is added here.
    for (const char* flag : {"--fullscreen", "--size", "--fps", "--desktop-controls", "--mute", "--skip-menu",
                             "--headless", "--seconds", "--screenshot-every", "--report", "--no-ocean",
                             "--no-autopilot", "--seed", "--ads", "--offline", "--gles", "--dpi", "--help"})
        EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

}  // namespace
