// The game's program: the game in a window, or the headless demo where there is no display. The
// platform's entry runs it (engine/app/Main.h): main() of the desktop executable, SDL_main of the
// `main` library a phone's activity loads.
#include <cstdio>
#include <string>
#include <vector>

#include "app/nightshore/DesktopRunner.h"
#include "app/nightshore/HeadlessRunner.h"
#include "app/nightshore/Options.h"
#include "engine/app/Main.h"
#include "engine/app/Window.h"
#include "engine/gpu/GlContext.h"

int NightshoreMain(int argc, char** argv) {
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
    if (options.gles) engine::gpu::GlContext::SetPreferredApi(engine::gpu::GlApi::ES);
    auto hasFlag = [&](const char* flag) {
        for (auto& a : args)
            if (a == flag) return true;
        return false;
    };
    // Redirected output keeps every line, even if the process is ended before it exits.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    auto runDemo = [&](const std::string& reason) {
        std::printf("No window (%s): running the headless demo instead.\n", reason.c_str());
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
            why = desktop.window().failure();
        }
        if (!options.headless) runDemo(why.empty() ? "the window could not open" : why);
    }
    HeadlessRunner headless(options);
    const bool ok = headless.Run();
    if (headless.stoppedBySignal()) return 128 + headless.stoppedBySignal();
    return ok ? 0 : 1;
}
