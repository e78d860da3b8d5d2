// nightshore, the desktop executable: the platform's entry into the game's program.
#include "engine/app/Main.h"

int main(int argc, char** argv) { return engine::RunMain(argc, argv); }
