// The game scene loaded on a screen of a given size and density, for the tests that check how its
// interface is laid out on desktops and phones.
#pragma once

#include <string>

#include "content/Scenes.h"
#include "engine/screen/Screen.h"
#include "tests/support/SceneHarness.h"

namespace engine::test {

struct GameScreen {
    int width, height;  // pixels
    float dpi = 0;      // 0 keeps the density the process has
    // A frame taller than wide, which the game shows in a 16:9 band across its middle.
    bool letterboxed = false;

    std::string Name() const {
        return std::to_string(width) + "x" + std::to_string(height) +
               (dpi > 0 ? " at " + std::to_string(int(dpi)) + " dpi" : "");
    }
};

// Sizes the screen, loads the game scene into `h` and runs two frames so the interface has laid
// itself out. A test that sets a density restores it with DpiRestore.
inline void LoadGameScene(SceneHarness& h, const GameScreen& screen) {
    if (screen.letterboxed) Screen::SetFrame(screen.width, screen.height);
    else Screen::SetSize(screen.width, screen.height);
    if (screen.dpi > 0) Screen::SetDpi(screen.dpi);
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    h.Step(2);
}

}  // namespace engine::test
