// Nightshore: until the desktop window lands this runs the game scene headless.
#include <cstdio>

#include "engine/app/App.h"

int main() {
    std::printf("Nightshore %s\n", engine::App::version().c_str());
    return 0;
}
