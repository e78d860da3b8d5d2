// The trap behaviour of the trap pieces: a building-piece template whose box collider is a trigger
// volume becomes a spike trap (damage) or a power grid (damage and slow-down), with its hit effect
// template and sound. ArmTraps (GameScene.h) calls these on the catalogue's trap templates
// ("SpikeTrap", "PowerTrap") while the scene is built.
#pragma once

#include "engine/scene/GameObject.h"

namespace content {

void MakeSpikeTrap(engine::GameObject& piece);  // 15 health a second from whatever stands in it
void MakePowerGrid(engine::GameObject& piece);  // 8 every 0.8 s, and enemies at half speed for 3 s

}  // namespace content
