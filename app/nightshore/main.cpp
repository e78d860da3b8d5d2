// nightshore: the game in a window, or the headless demo where there is no display.
#include <cstdio>
#include <string>
#include <vector>

#include "app/nightshore/DesktopRunner.h"
#include "app/nightshore/HeadlessRunner.h"
#include "app/nightshore/Options.h"
#include "engine/app/Window.h"

int main(int argc, char** argv) {
    using namespace nightshore;
    std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::fprintf(stderr, "nightshore: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    auto hasFlag = [&](const char* flag) {
        for (auto& a : args)
            if (a == flag) return true;
        return false;
    };
    auto runDemo = [&](const std::string& reason) {
        std::printf("No display (%s): running the headless demo instead.\n", reason.c_str());
        options.headless = true;
        ApplyDemoDefaults(options, hasFlag("--screenshot-every"), hasFlag("--report"));
    };

    if (!options.headless) {
        std::string why;
        if (!engine::Window::DisplayAvailable(&why)) {
            runDemo(why);
        } else {
            DesktopRunner desktop(options);
            if (desktop.Open()) return desktop.Run();
        }
        if (!options.headless) runDemo("the window could not open");
    }
    HeadlessRunner headless(options);
    return headless.Run() ? 0 : 1;
}
