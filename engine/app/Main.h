// The process's entry. The platform calls it in two ways: the desktop executable's main(), and, on
// a phone, SDL's Java activity, which loads the `main` shared library (libmain.so) and calls its
// exported C function SDL_main (engine/app/Main.cpp defines it). Both run the application's own
// program, NightshoreMain, which the application defines once (app/nightshore/GameMain.cpp); the
// engine knows it by this declaration only, so engine/ still includes nothing of the game.
#pragma once

// The application's program: parses `argv` (argv[0] is the program's name) and runs; its result is
// the process's exit status. Defined by the application, not by the engine.
int NightshoreMain(int argc, char** argv);

namespace engine {

// What every entry does: tells SDL that its main has been entered (on platforms whose SDL wraps
// main, it refuses to start before that), then runs NightshoreMain.
int RunMain(int argc, char** argv);

}  // namespace engine
