#include "engine/app/Main.h"

#include <SDL.h>

namespace engine {

int RunMain(int argc, char** argv) {
    SDL_SetMainReady();
    return NightshoreMain(argc, argv);
}

}  // namespace engine

// The entry SDL's Android activity looks up by name in libmain.so (with dlsym, so it must stay an
// exported C symbol). SDL_main.h declares it; on Android it also renames any `main` to it, which is
// why the program itself is not called main there.
extern "C" SDLMAIN_DECLSPEC int SDL_main(int argc, char* argv[]) { return engine::RunMain(argc, argv); }
