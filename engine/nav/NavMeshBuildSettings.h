// How a scene's navigation mesh is baked and how many agents and obstacles it serves.
#pragma once

#include <limits>

#include "engine/physics/LayerMask.h"

namespace engine {

struct NavMeshBuildSettings {
    // The walker the mesh is baked for. The mesh keeps `agentRadius` clear of walls; agents with a
    // larger radius may brush them.
    float agentRadius = 0.5f;    // units
    float agentHeight = 2.0f;    // units of headroom
    float agentMaxClimb = 0.9f;  // highest step up or down, units
    float agentMaxSlope = 45;    // steepest walkable ground, degrees

    // Voxels: finer cells follow the colliders more closely and cost more to bake.
    float cellSize = 0.4f;    // horizontal, units
    float cellHeight = 0.2f;  // vertical, units
    int tileSize = 64;        // cells along a tile's side (with its border at most 255)

    // Ground lower than this is not walkable (the sea floor below the waterline).
    float minWalkableY = -std::numeric_limits<float>::infinity();
    LayerMask layers = LayerMask::Everything();  // layers whose colliders are baked

    int maxAgents = 1024;     // agents enabled at once
    int maxObstacles = 4096;  // obstacles enabled at once
    int threads = 0;          // bake workers; 0: one per core the process may run on
};

}  // namespace engine
