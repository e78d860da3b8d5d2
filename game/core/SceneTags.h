// Tag names and layer numbers that game code compares and the scene content sets on colliders.
#pragma once

namespace game {

inline constexpr const char* GROUND_TAG = "Ground";  // terrain and other surfaces pieces may be placed on
inline constexpr const char* PLAYER_TAG = "Player";  // the player object with its controller
inline constexpr const char* ENEMY_TAG = "Enemy";    // an enemy figure's box collider (guns and traps hit it)

inline constexpr int GROUND_LAYER = 8;  // the island terrain, rocks and other standing ground
inline constexpr int PLAYER_LAYER = 9;  // the player's own capsule: never ground, never aimed at

inline constexpr const char* USE_ITEM_TAG = "UseItem";  // loot containers' colliders: the aim ray offers to open them

}  // namespace game
