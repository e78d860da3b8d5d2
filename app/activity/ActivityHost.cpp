// nightshore_activity: what SDL's Android activity does with the game, done on the desktop. The
// activity loads the `main` shared library, looks its entry SDL_main up by name and calls it on its
// own thread with the command line; here the command line is this program's, after the library's
// path. The exit status is SDL_main's, or 3 when the library or its entry cannot be found.
//
//     nightshore_activity build/ci/libmain.so --headless --seconds 10
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: nightshore_activity LIBMAIN.so [game flags...]\n");
        return 2;
    }
    // As the activity loads it: every symbol bound at once, so a missing one fails here and not in
    // the middle of a game.
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "nightshore_activity: cannot load %s: %s\n", argv[1], dlerror());
        return 3;
    }
    using Entry = int (*)(int, char**);
    auto entry = reinterpret_cast<Entry>(dlsym(library, "SDL_main"));
    if (!entry) {
        std::fprintf(stderr, "nightshore_activity: %s has no SDL_main\n", argv[1]);
        return 3;
    }
    // The game sees its usual command line: the program's name, then the flags.
    std::vector<char*> args{argv[0]};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    const int status = entry(int(args.size()) - 1, args.data());
    std::fflush(stdout);
    // Not unloaded: the activity keeps the library for the process's life, and the game's
    // static objects are torn down at exit.
    return status;
}
