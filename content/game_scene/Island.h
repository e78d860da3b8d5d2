// The island's shape: ground height at any point of the world, shared by the terrain collider, the
// terrain mesh, the sea's depth colour and everything placed on the ground. Deterministic; sea level
// is 0. The island is a rounded square about 820 units across on its axes and 1000 corner to corner
// (so the whole supply-drop square, ±300 on both axes, lies inland of the beach), with a coast of
// bays and headlands, rolling hills up to about 30 units, and beaches that run gently into the sea.
// Offshore the seabed shelves down to a deep floor SEABED_DEPTH below the surface, which runs on to
// the horizon under the sea.
#pragma once

#include <memory>

#include "engine/physics/TerrainCollider.h"

namespace content {

inline constexpr float ISLAND_RADIUS = 410;       // units: the coast's mean distance along the axes
inline constexpr float ISLAND_LAND_EXTENT = 440;  // units: all dry land lies within ±this on X and Z
inline constexpr float ISLAND_FIELD_SIZE = 1280;  // units; the height field spans ±640 on X and Z
inline constexpr float ISLAND_CELL_SIZE = 2;      // units between height samples
inline constexpr float SEABED_DEPTH = 54;         // units below the surface: the deep floor offshore

// Ground height in world units at (x, z), anywhere: negative offshore, down to -SEABED_DEPTH.
float IslandHeight(float x, float z);

// How far (x, z) lies inland of the coast, in units along the coast's normal (roughly): negative
// offshore. The coast itself is 0.
float IslandInland(float x, float z);

// The island sampled every ISLAND_CELL_SIZE over the field, sample (0, 0) at (-640, -640).
std::shared_ptr<const engine::HeightField> IslandHeightField();

}  // namespace content
