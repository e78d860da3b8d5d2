// The enemy template of the game scene, for the spawner and for tests and benchmarks that need
// enemies exactly as the game makes them.
#pragma once

#include "engine/scene/GameObject.h"

namespace content {

// An inactive enemy in the scene being built: figure with its clips, box collider with the enemy
// tag, navigation agent, the Enemy with its strike sound.
engine::GameObject* BuildEnemyTemplate();

}  // namespace content
