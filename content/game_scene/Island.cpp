#include "content/game_scene/Island.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/cpu/Cores.h"

namespace content {

namespace {

constexpr float SQUARENESS = 4;       // exponent of the coast's superellipse: 2 a circle, higher a squarer coast
constexpr float BEACH_WIDTH = 20;     // units of sand from the waterline to the grass
constexpr float BEACH_TOP = 1.5f;     // units; where the beach meets the grass
constexpr float CENTRAL_RISE = 12;    // units the land climbs from the beach top to the middle
constexpr float HILL_HEIGHT = 18;     // units: the broad hills on top of the rise
constexpr float HILL_SCALE = 150;     // units per noise cell of the broad hills
constexpr float ROLL_HEIGHT = 6;      // units of rolling ground on the hills
constexpr float ROLL_SCALE = 45;      // units per noise cell
constexpr float HILL_RAMP = 70;       // units behind the beach over which the hills rise
constexpr float COAST_WOBBLE = 14;    // units the coast wanders in and out by noise
constexpr float COAST_SCALE = 90;     // units per noise cell of that wander
constexpr float SHELF_SLOPE = 0.06f;  // drop per unit offshore across the shallows
constexpr float SHELF_DEPTH = 12;     // units: the shallow slope's share of the depth
constexpr float DROP_START = 30;      // units offshore where the seabed starts to fall away
constexpr float DROP_LENGTH = 150;    // units over which it falls to the deep floor

// Lattice hash to [0, 1): the same on every machine (integer arithmetic only).
float Hash(int32_t x, int32_t z) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + 0x9E3779B9u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return float(h & 0xFFFFFF) / float(0x1000000);
}

float Smooth(float t) { return t * t * (3 - 2 * t); }
float Smooth01(float t) { return Smooth(std::clamp(t, 0.0f, 1.0f)); }

// Smooth value noise in [0, 1).
float ValueNoise(float x, float z) {
    float fx = std::floor(x), fz = std::floor(z);
    int32_t ix = int32_t(fx), iz = int32_t(fz);
    float tx = Smooth(x - fx), tz = Smooth(z - fz);
    float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// The coast's mean distance from the centre in the superellipse's measure, in the direction of
// (x, z): a few long bays and headlands. Their amplitudes sum to under 4.5% so the coast never
// comes inside the drop square's corners.
float CoastRadius(float x, float z) {
    // sin(kθ + φ) from powers of the unit direction e^{iθ} = (c, s): no trigonometry per sample.
    float r = std::sqrt(x * x + z * z);
    float c = r > 1e-3f ? x / r : 1, s = r > 1e-3f ? z / r : 0;
    auto times = [](float& re, float& im, float c2, float s2) {
        float t = re * c2 - im * s2;
        im = re * s2 + im * c2;
        re = t;
    };
    float c2 = c * c - s * s, s2 = 2 * c * s;  // 2θ
    float c3 = c2, s3 = s2;
    times(c3, s3, c, s);  // 3θ
    float c5 = c3, s5 = s3;
    times(c5, s5, c2, s2);  // 5θ
    float c11 = c5, s11 = s5;
    times(c11, s11, c5, s5);
    times(c11, s11, c, s);  // 11θ
    auto wave = [](float ck, float sk, float phase) { return sk * std::cos(phase) + ck * std::sin(phase); };
    float bays = 0.020f * wave(c3, s3, 0.6f) + 0.013f * wave(c5, s5, 2.1f) + 0.008f * wave(c11, s11, 4.0f);
    float wander = (ValueNoise(x / COAST_SCALE + 17, z / COAST_SCALE - 5) - 0.5f) * 2 * COAST_WOBBLE;
    return ISLAND_RADIUS * (1 + bays) + wander;
}

}  // namespace

float IslandInland(float x, float z) {
    // The superellipse measure n = (|x|⁴ + |z|⁴)^¼, and its gradient's length, which turns a
    // difference in n into one in units (1 on the axes, 0.84 on the diagonals).
    float ax = std::fabs(x), az = std::fabs(z);
    float x2 = ax * ax, z2 = az * az;
    float n = std::sqrt(std::sqrt(x2 * x2 + z2 * z2));
    static_assert(SQUARENESS == 4, "the measure below is written out for the exponent 4");
    float gradient = n > 1e-3f ? std::sqrt(x2 * x2 * x2 + z2 * z2 * z2) / (n * n * n) : 1.0f;
    return (CoastRadius(x, z) - n) / gradient;
}

namespace {

// The shape itself, worked out from the coast and the noise (about 0.2 µs a point).
float ShapeHeight(float x, float z) {
    float d = IslandInland(x, z);
    if (d < 0) {
        float o = -d;  // units offshore
        return -(std::min(o * SHELF_SLOPE, SHELF_DEPTH) +
                 (SEABED_DEPTH - SHELF_DEPTH) * Smooth01((o - DROP_START) / DROP_LENGTH));
    }
    if (d < BEACH_WIDTH) return BEACH_TOP * d / BEACH_WIDTH;
    float behind = d - BEACH_WIDTH;  // units behind the beach top
    float rise = CENTRAL_RISE * Smooth01(behind / (ISLAND_RADIUS * 0.85f));
    float ramp = Smooth01(behind / HILL_RAMP);
    float hill = ValueNoise(x / HILL_SCALE + 3, z / HILL_SCALE + 11);
    float roll = ValueNoise(x / ROLL_SCALE, z / ROLL_SCALE) +
                 0.5f * ValueNoise(x / (ROLL_SCALE * 0.4f), z / (ROLL_SCALE * 0.4f));
    return BEACH_TOP + rise + ramp * (HILL_HEIGHT * hill * hill + ROLL_HEIGHT * roll / 1.5f);
}

// The field is worked out once per process, its rows shared out over a few threads: 410 000
// samples take about 80 ms on one. Everything after reads it, so the collider, the meshes and the
// placements all stand on the same ground.
std::shared_ptr<const engine::HeightField> BuildField() {
    auto field = std::make_shared<engine::HeightField>();
    const int samples = int(ISLAND_FIELD_SIZE / ISLAND_CELL_SIZE) + 1;
    field->samplesX = field->samplesZ = samples;
    field->cellSize = ISLAND_CELL_SIZE;
    field->heights.resize(size_t(samples) * size_t(samples));
    const float origin = -ISLAND_FIELD_SIZE / 2;
    float* heights = field->heights.data();
    auto rows = [&](int first, int step) {
        for (int z = first; z < samples; z += step)
            for (int x = 0; x < samples; ++x)
                heights[size_t(z) * size_t(samples) + size_t(x)] =
                    ShapeHeight(origin + float(x) * ISLAND_CELL_SIZE, origin + float(z) * ISLAND_CELL_SIZE);
    };
    const int workers = engine::cpu::WorkerCount(8);
    std::vector<std::thread> threads;
    for (int w = 1; w < workers; ++w) threads.emplace_back(rows, w, workers);
    rows(0, workers);
    for (std::thread& t : threads) t.join();
    return field;
}

// The field itself, without touching the shared pointer's count on every sample.
const engine::HeightField& Field() {
    static const engine::HeightField& field = *IslandHeightField();
    return field;
}

}  // namespace

float IslandHeight(float x, float z) {
    const engine::HeightField& f = Field();
    const float half = ISLAND_FIELD_SIZE / 2;
    float u = (x + half) / ISLAND_CELL_SIZE, v = (z + half) / ISLAND_CELL_SIZE;
    if (!(u >= 0 && v >= 0 && u <= float(f.samplesX - 1) && v <= float(f.samplesZ - 1)))
        return -SEABED_DEPTH;  // beyond the field: the deep floor runs on (NaN lands here too)
    int i = std::min(int(u), f.samplesX - 2), k = std::min(int(v), f.samplesZ - 2);
    float tu = u - float(i), tv = v - float(k);
    float a = f.At(i, k), b = f.At(i + 1, k), c = f.At(i, k + 1), d = f.At(i + 1, k + 1);
    return (a + (b - a) * tu) + ((c + (d - c) * tu) - (a + (b - a) * tu)) * tv;
}

std::shared_ptr<const engine::HeightField> IslandHeightField() {
    static const std::shared_ptr<const engine::HeightField> field = BuildField();
    return field;
}

}  // namespace content
