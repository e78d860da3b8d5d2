// The command line of `nightshore`: what the player or a script asked for, parsed and checked.
#pragma once

#include <string>
#include <vector>

namespace nightshore {

struct Options {
    // Window
    bool fullscreen = false;
    float dpi = 96;    // headless: the density the UI is laid out for, pixels per inch
    int width = 1280;  // window size in points, or the headless frame size in pixels
    int height = 720;
    bool desktopControls = false;  // WASD walk, mouse look, Space jump; else touch
    int targetFrameRate = -1;      // frames per second; -1: the display's rate (vsync)
    bool gles = false;             // OpenGL ES 3.1, as on a phone, instead of desktop GL 4.3
    bool mute = false;             // no sound device; plays are recorded instead
    bool skipMenu = false;         // the window starts in the game scene instead of the menu

    // Ads and network
    std::string adsMode = "fill";  // how the house-ad service answers: fill, no-fill, error, slow
    bool offline = false;          // the device reports no network

    // Headless run
    bool headless = false;
    static constexpr double MAX_SECONDS = 1e6;  // --seconds at most: about 11.5 days of play
    double seconds = 400;                       // real seconds of play to simulate, at 1/60 s per frame
    bool secondsGiven = false;                  // --seconds on the command line: the window plays itself that long
    double screenshotEvery = 0;                 // real seconds of simulated play between shots; 0: none
    std::string screenshotDir;
    std::string reportPath;  // JSON summary; empty: none
    bool ocean = true;       // --no-ocean leaves the ocean out of headless runs
    int seaSize = 0;         // --sea-size: 0 lets the first frames' cost choose
    bool enemies = true;     // --no-enemies: nights pass without enemies
    bool autopilot = true;   // scripted touches walk the player about
    std::string openView;    // headless: "spoils" or "catalogue" opens the inventory view for screenshots
    bool verbose = false;    // headless: print the log's information lines too
    bool soak = false;       // headless: check errors, transforms and memory daily (SoakWatch)
    unsigned seed = 12345;   // random seed of the game

    bool help = false;
};

// Fills `out` from argv. Returns false with `error` set (one line naming the flag) on a bad
// command line; unknown flags are errors.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
// The demo run when there is no display: what `--headless` does with its outputs in
// `nightshore-demo/` unless the command line chose them.
void ApplyDemoDefaults(Options& options, bool screenshotsChosen, bool reportChosen);
std::string HelpText();

}  // namespace nightshore
