// The island's shape: ground height at any point of the world, shared by the terrain collider and
// the terrain mesh. Deterministic; sea level is 0. The island is about 440 units across, with hills
// up to about 30 units in the middle and beaches that run gently down into the sea.
#pragma once

#include <memory>

#include "engine/physics/TerrainCollider.h"

namespace content {

inline constexpr float ISLAND_RADIUS = 220;      // units from the centre to the average shoreline
inline constexpr float ISLAND_FIELD_SIZE = 640;  // units; the height field spans ±320 on X and Z
inline constexpr float ISLAND_CELL_SIZE = 2;     // units between height samples

// Ground height in world units at (x, z); negative offshore, down to the sea floor.
float IslandHeight(float x, float z);

// The island sampled every ISLAND_CELL_SIZE over the field, sample (0, 0) at (-320, -320).
std::shared_ptr<const engine::HeightField> IslandHeightField();

}  // namespace content
