#include "content/game_scene/Island.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

namespace {

constexpr float BEACH_FRACTION = 0.12f;  // outer part of the radius that is beach
constexpr float BEACH_TOP = 1.5f;        // units; where the beach meets the hills
constexpr float HILL_HEIGHT = 22;        // units above the beach top at the centre
constexpr float ROLL_HEIGHT = 6;         // units of rolling noise inland
constexpr float ROLL_SCALE = 45;         // units per noise cell
constexpr float SEABED_SLOPE = 0.06f;    // drop per unit offshore
constexpr float SEABED_DEPTH = 16;       // units; the sea floor's deepest point

// Lattice hash to [0, 1): the same on every machine (integer arithmetic only).
float Hash(int32_t x, int32_t z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }

// Smooth value noise in [0, 1).
float ValueNoise(float x, float z) {
    float fx = std::floor(x), fz = std::floor(z);
    int32_t ix = int32_t(fx), iz = int32_t(fz);
    float tx = Smooth(x - fx), tz = Smooth(z - fz);
    float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Shoreline radius in the direction of (x, z): a wobbling circle.
float ShoreRadius(float x, float z) {
    float angle = std::atan2(z, x);
    return ISLAND_RADIUS * (1 + 0.07f * std::sin(3 * angle + 0.6f) + 0.04f * std::sin(7 * angle + 2.1f));
}

}  // namespace

float IslandHeight(float x, float z) {
    float shore = ShoreRadius(x, z);
    float t = std::sqrt(x * x + z * z) / shore;  // 0 at the centre, 1 on the shoreline
    if (t >= 1) return -std::min((t - 1) * shore * SEABED_SLOPE, SEABED_DEPTH);
    if (t > 1 - BEACH_FRACTION) return BEACH_TOP * (1 - t) / BEACH_FRACTION;
    float inland = (1 - BEACH_FRACTION - t) / (1 - BEACH_FRACTION);  // 0 at the beach top, 1 at the centre
    float roll = ValueNoise(x / ROLL_SCALE, z / ROLL_SCALE) +
                 0.5f * ValueNoise(x / (ROLL_SCALE * 0.4f), z / (ROLL_SCALE * 0.4f));
    return BEACH_TOP + HILL_HEIGHT * Smooth(inland) + ROLL_HEIGHT * Smooth(std::min(inland * 3, 1.0f)) * roll / 1.5f;
}

std::shared_ptr<const engine::HeightField> IslandHeightField() {
    auto field = std::make_shared<engine::HeightField>();
    int samples = int(ISLAND_FIELD_SIZE / ISLAND_CELL_SIZE) + 1;
    field->samplesX = field->samplesZ = samples;
    field->cellSize = ISLAND_CELL_SIZE;
    field->heights.resize(size_t(samples) * size_t(samples));
    float origin = -ISLAND_FIELD_SIZE / 2;
    for (int z = 0; z < samples; ++z)
        for (int x = 0; x < samples; ++x)
            field->heights[size_t(z) * size_t(samples) + size_t(x)] =
                IslandHeight(origin + float(x) * ISLAND_CELL_SIZE, origin + float(z) * ISLAND_CELL_SIZE);
    return field;
}

}  // namespace content
