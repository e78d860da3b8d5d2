// The game's two scenes, built by code, and the names they are registered under.
#pragma once

namespace content {

inline constexpr const char* MENU_SCENE = "Menu";
inline constexpr const char* GAME_SCENE = "Game";

// Registers both scenes with the application.
void RegisterScenes();

}  // namespace content
