// The enemy's figure: a hunched low-poly humanoid with glowing eyes, and its vertex-animation
// clips baked from a small rig at start-up, in the order the enemy plays them by index:
//   0 idle (loops), 1 walk (loops; the enemy never asks for it), 2 run, the chase (loops),
//   3 strike (1.2 s: arms up, down at 0.5 s when the blow lands, back), 4 death (falls back, stays).
// Baked once per process and shared by every enemy.
#pragma once

#include <memory>

#include "engine/anim/VertexAnimationSet.h"

namespace content {

inline constexpr int ENEMY_CLIP_IDLE = 0;
inline constexpr int ENEMY_CLIP_WALK = 1;
inline constexpr int ENEMY_CLIP_RUN = 2;
inline constexpr int ENEMY_CLIP_STRIKE = 3;
inline constexpr int ENEMY_CLIP_DEATH = 4;

std::shared_ptr<const engine::VertexAnimationSet> EnemyAnimations();

}  // namespace content
