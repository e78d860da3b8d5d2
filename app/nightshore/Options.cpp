/*
 * Turns the command line into Options, fills in what the headless demo uses when the user chose
 * nothing, and holds the help text. ParseOptions goes through the arguments once, left to right; a
 * flag that needs a value takes the argument after it, and the first bad one ends the parse with a
 * message. The number parsers accept a string only as a whole, and range checks come before any
 * narrowing to a smaller type. ApplyDemoDefaults writes over the options it is given, so its
 * caller has to say what was chosen.
 */
#include "app/nightshore/Options.h"

#include <charconv>
#include <cmath>

#include "engine/ads/LocalAdSettings.h"

namespace nightshore {

namespace {

// The whole string must be the number: "30s" fails because p stops before the end, and an empty
// string or a leading space or plus sign fails in from_chars. It also reads "inf" and "nan", hence
// the isfinite test. `out` may already be written when this returns false, as with "30s".
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Decimal only, with an optional minus sign. A number too large for long long comes back as an
// error in ec, not as a wrapped value, so callers can trust their range checks.
bool ParseInt(const std::string& s, long long& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// "1280x720" → 1280, 720; both at least 16 and at most 16384.
bool ParseSize(const std::string& s, int& w, int& h) {
    // Splits at the first lower-case x. In "1280x720x2" the second part is "720x2", which ParseInt
    // refuses, and "x720" fails on its empty first part.
    size_t x = s.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b)) return false;
    if (a < 16 || b < 16 || a > 16384 || b > 16384) return false;
    // Written only after both numbers have passed, so a refused size leaves the caller's width and
    // height as they were.
    w = int(a);
    h = int(b);
    return true;
}

}  // namespace

// `args` must not hold the program's name, which would be refused as an unknown flag. A flag given
// twice keeps its last value. On false, `error` holds the message and `out` may be partly filled
// from the arguments before the bad one; on true, `error` is untouched. Asking for help only sets
// a flag and parsing goes on, so a bad argument after --help still fails.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
    // Returns false so that each error can be stored and returned in one statement.
    auto fail = [&](const std::string& message) {
        error = message;
        return false;
    };
    double dpiValue = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        // Bound to the element and not to the index, so it still names the flag after `value` has
        // moved i on.
        const std::string& a = args[i];
        // Takes the next argument as the value of `a`.
        auto value = [&](std::string& v) {
            // Fails only at the end of the list. The next argument is taken whatever it looks
            // like, which is what lets "--fps -1" through; moving i on keeps the loop from reading
            // the value as a flag.
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // Fresh for each flag, so when the value is missing the message shows got '' and not the
        // value of an earlier flag.
        std::string v;
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--fullscreen") out.fullscreen = true;
        else if (a == "--desktop-controls") out.desktopControls = true;
        else if (a == "--mute") out.mute = true;
        else if (a == "--gles") out.gles = true;
        else if (a == "--skip-menu") out.skipMenu = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--no-ocean") out.ocean = false;
        else if (a == "--no-enemies") out.enemies = false;
        else if (a == "--no-autopilot") out.autopilot = false;
        else if (a == "--verbose") out.verbose = true;
        else if (a == "--offline") out.offline = true;
        else if (a == "--ads") {
            // Filled only to check the word; the options keep the text itself.
            engine::ads::LocalAdMode mode;
            if (!value(v) || !engine::ads::ParseLocalAdMode(v, mode))
                return fail("--ads needs fill, no-fill, error or slow (got '" + v + "')");
            out.adsMode = v;
        } else if (a == "--soak") out.soak = true;
        else if (a == "--open-view") {
            if (!value(v) || (v != "spoils" && v != "catalogue"))
                return fail("--open-view needs spoils or catalogue (got '" + v + "')");
            out.openView = v;
        } else if (a == "--size") {
            // ParseSize runs only if there was a value, and its result goes straight into the
            // options.
            if (!value(v) || !ParseSize(v, out.width, out.height))
                return fail("--size needs WIDTHxHEIGHT in pixels, 16 to 16384 each (got '" + v + "')");
        } else if (a == "--dpi") {
            // Parsed as a double and checked first, then narrowed to the float the options hold.
            // Both ends of the range are allowed.
            if (!value(v) || !ParseDouble(v, dpiValue) || dpiValue < 50 || dpiValue > 1000)
                return fail("--dpi needs pixels per inch, 50 to 1000 (got '" + v + "')");
            out.dpi = float(dpiValue);
        } else if (a == "--fps") {
            long long fps = 0;
            // Zero is refused by name because it lies between the two accepted cases, -1 and 1 to
            // 1000.
            if (!value(v) || !ParseInt(v, fps) || fps == 0 || fps < -1 || fps > 1000)
                return fail("--fps needs frames per second, 1 to 1000, or -1 for the display's rate (got '" + v + "')");
            out.targetFrameRate = int(fps);
        } else if (a == "--seconds") {
            // Parsed straight into the options, so a refused number such as -5 is left there when
            // the parse fails.
            if (!value(v) || !ParseDouble(v, out.seconds) || out.seconds <= 0 || out.seconds > Options::MAX_SECONDS)
                return fail("--seconds needs seconds of play above 0 and at most 1000000 (got '" + v + "')");
            // Tells a length the user asked for from the default, even when the two are equal.
            out.secondsGiven = true;
        } else if (a == "--screenshot-every") {
            std::string dir;
            // This flag takes two arguments: in "--screenshot-every 30 shots" the first call of
            // `value` yields "30" and the second, which starts from the index the first one moved,
            // yields "shots".
            if (!value(v) || !ParseDouble(v, out.screenshotEvery) || out.screenshotEvery <= 0)
                return fail("--screenshot-every needs seconds above 0 and a folder (got '" + v + "')");
            if (!value(dir) || dir.empty()) return fail("--screenshot-every needs a folder after the seconds");
            out.screenshotDir = dir;
        } else if (a == "--report") {
            if (!value(v) || v.empty()) return fail("--report needs a file name");
            out.reportPath = v;
        } else if (a == "--sea-size") {
            long long n = 0;
            // A power of two has a single bit set, so n & (n - 1) clears it to zero: 64 & 63 is 0,
            // while 96 & 95 is 64 and is refused. Zero would pass that test too, but the lower
            // bound has already stopped it.
            if (!value(v) || !ParseInt(v, n) || n < 16 || n > 256 || (n & (n - 1)) != 0)
                return fail("--sea-size needs a power of two from 16 to 256 (got '" + v + "')");
            out.seaSize = int(n);
        } else if (a == "--seed") {
            long long seed = 0;
            // Read as long long because the upper half of the range does not fit a 32-bit signed
            // int; once checked, the cast to unsigned loses nothing.
            if (!value(v) || !ParseInt(v, seed) || seed < 0 || seed > 0xFFFFFFFFLL)
                return fail("--seed needs a whole number from 0 to 4294967295 (got '" + v + "')");
            out.seed = unsigned(seed);
        } else {
            // Also reached by a bare word, as no argument is accepted without a flag in front of
            // it.
            return fail("unknown flag '" + a + "' (see --help)");
        }
    }
    return true;
}

// The two booleans say whether the user gave --screenshot-every and --report; the options are not
// looked at to find out. The interval and the folder belong to one flag and are replaced together.
void ApplyDemoDefaults(Options& options, bool screenshotsChosen, bool reportChosen) {
    if (!screenshotsChosen) {
        options.screenshotEvery = 30;
        options.screenshotDir = "nightshore-demo";
    }
    // Decided apart from the screenshots: with a folder chosen for those alone, the report still
    // goes into nightshore-demo.
    if (!reportChosen) options.reportPath = "nightshore-demo/report.json";
    // The demo must finish in seconds on any machine; the sea's GPU simulation alone would make
    // it minutes on a software renderer, and nothing in its screenshots shows it yet.
    options.ocean = false;
}

// A raw literal, so line breaks and columns print as typed. Its limits and defaults are plain text
// that does not follow the code: a changed range in ParseOptions has to be changed here and in
// that flag's error message, and a changed demo interval or folder in the opening paragraph.
std::string HelpText() {
    return R"(Usage: nightshore [flags]

Opens the game in a window. Without a display it says so and runs the headless demo instead
(as --headless --no-ocean, writing screenshots every 30 s and report.json into nightshore-demo/
unless --screenshot-every or --report say otherwise).

Window:
  --fullscreen            fill the screen (desktop resolution) instead of a 1280x720 window
  --size WxH              window size in points (headless: frame size in pixels); default 1280x720.
                          A window taller than wide shows the game in a 16:9 band across its
                          middle (headless: the screenshots are that band)
  --dpi N                 headless: the screen's density in pixels per inch (default 96); the
                          window takes its display's
  --fps N                 frame rate cap, 1 to 1000; -1 (the default) follows the display (vsync)
  --desktop-controls      keyboard and mouse: W A S D walk, the mouse looks, Space jumps; Tab
                          frees the pointer for the on-screen controls and Tab takes it back.
                          Without this flag the touch controls are used: drag on the left half
                          to walk, on the right half to look (the left mouse button is a finger,
                          so the on-screen controls work with a mouse).
  --gles                  draw with OpenGL ES 3.1 as a phone does (also headless); the default
                          is desktop OpenGL 4.3, and ES wherever the driver offers only that
  --mute                  open no sound device
  --skip-menu             start in the game instead of the title menu
  --seconds S             a timed run: the window opens in the game, the scripted player plays
                          (unless --no-autopilot), the frame rate is printed every 10 s and the
                          window closes after S seconds

Ads and network (the ads are our own house ads, served by the game itself):
  --ads MODE              how the ad service answers: fill (the default: every request gets an ad
                          after a short wait), no-fill (no ad is ever available), error (the ad
                          server fails), slow (ads come after six seconds)
  --offline               the device reports no network: the video button says so and the menu
                          shows no ads

Headless run (no display and no sound device needed):
  --headless              simulate the game scene as fast as the machine allows, 1/60 s per frame
  --seconds S             real seconds of play to simulate, above 0 and at most 1000000
                          (default 400: a night and a morning); Ctrl+C or SIGTERM stops the run
                          early, still writing its report, and exits with 128 + the signal
  --screenshot-every T DIR
                          render a PNG into DIR every T real seconds of simulated play (one real
                          second is four minutes on the game clock), starting with the first frame
  --report FILE           write a JSON summary: day, time, health and its capacity, food, water,
                          the counters killEnemy, buildNum and fireNum, the enemies spawned,
                          alive at the end and killed, nightfalls and daybreaks
                          seen, frames, mean and worst frame time in ms
  --no-ocean              leave the ocean out (its GPU simulation is slow on a software renderer)
  --sea-size N            the sea's cascades at N x N texels (16 to 256, a power of two) instead of the
                          size its first frames' measured cost chooses; runs that must draw alike
                          (the same screenshots on two machines or APIs) pin it
  --no-enemies            nights pass without enemies
  --no-autopilot          no scripted player: nobody touches the screen
  --open-view WHAT        open the inventory view after the first frame, for screenshots of its
                          layout: "spoils" with a crate's items and a gun's card, or "catalogue";
                          best with --no-autopilot, whose looting would close it
  --verbose               print the game log's information lines too (by default a headless run
                          prints its timeline and the log's warnings and errors only)
  --seed N                seed of the game's random numbers (default 12345)
  --soak                  check the run as it goes: no error lines, no transform gone NaN, and
                          (without a sanitizer) peak memory under 300 MB that does not grow from
                          day 5 on; prints a summary and fails the run otherwise

  -h, --help              this text
)";
}

}  // namespace nightshore
