#include "content/game_scene/WorldVisuals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <unordered_map>

#include "content/game_scene/Island.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/FacetedMesh.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"

namespace content {

using namespace engine;

namespace {

constexpr float TERRAIN_CELL = 4;        // units between surface samples (the collider's are finer)
constexpr float TERRAIN_CHUNK = 128;     // units along a side of one drawn piece of the surface
constexpr float SURFACE_FINE_DEPTH = 8;  // units: chunks that reach above this depth are drawn finest
constexpr float SURFACE_MID_DEPTH = 25;  // units: above this, at twice the cell; below, four times
constexpr float SEA_HIDES = -1.5f;       // units: ground wholly below this is drawn only from under the water
constexpr float PLANT_CHUNK = 48;        // units along a side of one drawn patch of plants
// Units from the eye past which a patch of each kind is left out: tufts and flowers are a few
// pixels tall there and cost their many vertices all the same.
constexpr float GRASS_DISTANCE = 70, FLOWER_DISTANCE = 55, BUSH_DISTANCE = 200;
constexpr float SAND_TOP = 2.2f;         // units above the sea
constexpr float ROCK_LINE = 27;          // units; above it the hills are bare rock
constexpr float STEEP_NORMAL_Y = 0.78f;  // faces steeper than this are rock
constexpr float SEA_SIZE = 4000;         // units across, reaching past the fog
constexpr float SEA_CELL = 5;            // units between the sea's depth samples over the field
constexpr float SHALLOW_DEPTH = 7;       // units of water over which the shallow colour fades
constexpr float SEABED_DEEP = 40;        // units; the depth the sea's outer edge stands for
constexpr const char* SEA_SHADER = "content/game_scene/shaders/Sea";

const Color SAND(0.86f, 0.78f, 0.55f), WET_SAND(0.70f, 0.62f, 0.44f), GRASS(0.31f, 0.55f, 0.23f),
    DRY_GRASS(0.44f, 0.52f, 0.24f), ROCK(0.50f, 0.48f, 0.45f), DEEP_WATER(0.04f, 0.20f, 0.42f),
    SHALLOW_WATER(0.20f, 0.62f, 0.62f), FOAM(0.92f, 0.95f, 0.95f), BARK(0.42f, 0.29f, 0.18f),
    LEAVES(0.20f, 0.46f, 0.22f), PINE(0.13f, 0.36f, 0.22f), BROADLEAF(0.34f, 0.55f, 0.20f), STONE(0.55f, 0.54f, 0.52f),
    MOSS(0.36f, 0.48f, 0.22f), SEABED_SAND(0.58f, 0.55f, 0.42f);

// A repeatable jitter in -1..1 per point, so neighbouring faces differ a little (low-poly look).
float Jitter(float x, float z) {
    float s = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
    return (s - std::floor(s)) * 2 - 1;
}

// A shade in [-1, 1] for face `face` of terrain cell (i, k): an integer hash, with no pattern along
// any line (Jitter's sine hash, fed the island's large coordinates, lines up into long stripes).
float FaceJitter(int i, int k, int face) {
    uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(k) * 19349663u ^ uint32_t(face) * 83492791u;
    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
    h = (h ^ (h >> 16)) * 0x45D9F3Bu;
    h ^= h >> 16;
    return float(h & 0xFFFF) / 32767.5f - 1;
}

Color Shade(Color c, float amount) { return {c.r * amount, c.g * amount, c.b * amount, 1}; }

Color GroundColor(float height, float normalY, float jitter) {
    // Under the sea: wet sand, then the seabed's sand darkening as the light fades with depth.
    if (height < -0.5f)
        return Shade(Color::Lerp(WET_SAND, SEABED_SAND, std::min(-height / 6, 1.0f)),
                     std::max(0.55f, 1 - 0.01f * -height) + jitter * 0.05f);
    Color c = height < 0.6f        ? WET_SAND
              : height < SAND_TOP  ? SAND
              : height < ROCK_LINE ? Color::Lerp(GRASS, DRY_GRASS, height / ROCK_LINE)
                                   : ROCK;
    if (height >= SAND_TOP && normalY < STEEP_NORMAL_Y) c = ROCK;
    return Shade(c, 1 + jitter * 0.05f);
}

// Every mesh here is faceted (engine/render/FacetedMesh.h): its faces share vertices, so their
// materials draw each face in its own colour.
std::shared_ptr<Material> Lit(const char* name) {
    auto material = std::make_shared<Material>(nullptr, name);
    material->EnableKeyword("FACE_COLORS");
    return material;
}

// Flat triangles of one colour each; corners at one place with one normal share a vertex
// (FacetedMesh), so a blob's or a cone's faces send about one vertex each instead of three. Without
// `share` (where no two faces meet: blades of grass) every corner is a vertex of its own, with no
// look-up. With `upNormals` every vertex gets an upward normal, for plants drawn SMOOTH: lit like
// the ground they stand on, whichever way a blade faces. Triangles given with normals (all of a
// mesh's or none) are lit smoothly.
struct FlatBuilder {
    bool upNormals = false;
    bool share = true;
    bool empty() const { return _mesh.empty() && _indices.empty(); }
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
        const Vector3 n = upNormals ? Vector3::Up() : Vector3::Zero();
        _withNormals = upNormals;
        Add(a, b, c, color, n, n, n);
    }
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 na, Vector3 nb, Vector3 nc) {
        _withNormals = true;
        Add(a, b, c, color, na, nb, nc);
    }
    // With `share`: a corner the caller names itself, knowing which faces meet there (no look-up),
    // and a face over three such corners.
    uint32_t Corner(Vector3 p) { return _mesh.AddPoint(p, upNormals ? Vector3::Up() : Vector3::Zero()); }
    void Triangle(uint32_t a, uint32_t b, uint32_t c, Color color) {
        _withNormals = upNormals;
        _mesh.AddTriangle(a, b, c, color);
    }
    std::shared_ptr<Mesh> Finish(const std::string& name) {
        if (share) {
            _points.clear();
            return _mesh.Finish(name, _withNormals);
        }
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetIndexFormat(IndexFormat::UInt32);
        if (_withNormals) mesh->SetNormals(std::move(_normals));
        mesh->SetVertices(std::move(_vertices));
        mesh->SetColors(std::move(_colors));
        mesh->SetTriangles(std::move(_indices));
        return mesh;
    }

private:
    void Add(Vector3 a, Vector3 b, Vector3 c, Color color, Vector3 na, Vector3 nb, Vector3 nc) {
        if (share) {
            _mesh.AddTriangle(Point(a, na), Point(b, nb), Point(c, nc), color);
            return;
        }
        const uint32_t base = uint32_t(_vertices.size());
        _vertices.insert(_vertices.end(), {a, b, c});
        _normals.insert(_normals.end(), {na, nb, nc});
        _colors.insert(_colors.end(), 3, color);
        _indices.insert(_indices.end(), {base, base + 1, base + 2});
    }
    // A corner by the bits of its position and normal: only corners made by the same arithmetic meet.
    using Key = std::array<uint32_t, 6>;
    struct KeyHash {
        size_t operator()(const Key& k) const {
            uint64_t h = 0x9E3779B97F4A7C15ull;
            for (uint32_t v : k) h = (h ^ v) * 0x100000001B3ull;
            return size_t(h ^ (h >> 29));
        }
    };
    uint32_t Point(Vector3 p, Vector3 n) {
        Key key;
        const float f[6] = {p.x, p.y, p.z, n.x, n.y, n.z};
        std::memcpy(key.data(), f, sizeof f);
        auto [it, fresh] = _points.try_emplace(key, 0);
        if (fresh) it->second = _mesh.AddPoint(p, n);
        return it->second;
    }
    bool _withNormals = false;
    FacetedMesh _mesh;  // shared corners
    std::unordered_map<Key, uint32_t, KeyHash> _points;
    std::vector<Vector3> _vertices, _normals;  // corners of their own
    std::vector<Color> _colors;
    std::vector<uint32_t> _indices;
};

// The island surface in the terrain object's local space (its origin is the field's corner), in
// square chunks so that the renderer culls what is out of view: `land` gets every cell that reaches
// above SEA_HIDES (what shows above the water), `seabed` the cells below it down to the deep floor
// (what shows only from under the water). Each face keeps its own shade of colour (the low-poly
// look), but the light follows the smooth surface: with one normal per face the long rows of cell
// diagonals showed as hard light and dark seams across the hills. The faces share their corners'
// vertices (FacetedMesh), about two a grid point. The seabed's faces grow with depth (from below
// the water is fogged within tens of units), and cells lying wholly on the deep floor are left to
// one sheet under the whole sea. A chunk's cells are all of one size, so coarse and fine seabed
// chunks may meet with hairline gaps; only below SURFACE_FINE_DEPTH, where the eye under water
// looks into the water's own colour.
void TerrainMeshes(std::vector<std::shared_ptr<Mesh>>& land, std::vector<std::shared_ptr<Mesh>>& seabed) {
    const float half = ISLAND_FIELD_SIZE / 2;
    const int chunks = int(ISLAND_FIELD_SIZE / TERRAIN_CHUNK);
    const float floor = -SEABED_DEPTH + 0.01f;
    for (int ck = 0; ck < chunks; ++ck)
        for (int ci = 0; ci < chunks; ++ci) {
            const float x0 = float(ci) * TERRAIN_CHUNK, z0 = float(ck) * TERRAIN_CHUNK;
            // The chunk's highest ground on the finest grid, and its highest seabed.
            float top = -SEABED_DEPTH, seabedTop = -SEABED_DEPTH;
            for (float z = z0; z <= z0 + TERRAIN_CHUNK; z += TERRAIN_CELL)
                for (float x = x0; x <= x0 + TERRAIN_CHUNK; x += TERRAIN_CELL) {
                    float h = IslandHeight(x - half, z - half);
                    top = std::max(top, h);
                    if (h < SEA_HIDES) seabedTop = std::max(seabedTop, h);
                }
            if (top <= floor) continue;  // the deep floor: the sheet below serves
            auto at = [&](float cell, int i, int k) {
                float x = x0 + float(i) * cell, z = z0 + float(k) * cell;
                return Vector3{x, IslandHeight(x - half, z - half), z};
            };
            // The surface's normal at a sample, from the slopes to its neighbours.
            auto normalAt = [&](const Vector3& p) {
                float x = p.x - half, z = p.z - half, e = TERRAIN_CELL;
                float dx = (IslandHeight(x + e, z) - IslandHeight(x - e, z)) / (2 * e);
                float dz = (IslandHeight(x, z + e) - IslandHeight(x, z - e)) / (2 * e);
                return Vector3{-dx, 1, -dz}.Normalized();
            };
            auto build = [&](float cell, bool above) {
                FacetedMesh b;
                const int cells = int(TERRAIN_CHUNK / cell), side = cells + 1;
                constexpr uint32_t NO_POINT = 0xFFFFFFFFu;
                std::vector<uint32_t> points(size_t(side) * size_t(side), NO_POINT);
                auto point = [&](int i, int k, const Vector3& p) {
                    uint32_t& id = points[size_t(k) * size_t(side) + size_t(i)];
                    if (id == NO_POINT) id = b.AddPoint(p, normalAt(p));
                    return id;
                };
                for (int k = 0; k < cells; ++k)
                    for (int i = 0; i < cells; ++i) {
                        Vector3 p00 = at(cell, i, k), p10 = at(cell, i + 1, k), p01 = at(cell, i, k + 1),
                                p11 = at(cell, i + 1, k + 1);
                        float high = std::max({p00.y, p10.y, p01.y, p11.y});
                        if (above ? high < SEA_HIDES : (high >= SEA_HIDES || high <= floor)) continue;
                        const uint32_t q00 = point(i, k, p00), q10 = point(i + 1, k, p10), q01 = point(i, k + 1, p01),
                                       q11 = point(i + 1, k + 1, p11);
                        // Clockwise from above: (p01 - p00) × (p11 - p00) points up.
                        int face = 0;
                        const int gi = ci * 1000 + i, gk = ck * 1000 + k;
                        for (auto [a, c, d, qa, qc, qd] :
                             {std::tuple{p00, p01, p11, q00, q01, q11}, std::tuple{p00, p11, p10, q00, q11, q10}}) {
                            Vector3 n = Vector3::Cross(c - a, d - a).Normalized();
                            float h = (a.y + c.y + d.y) / 3;
                            b.AddTriangle(qa, qc, qd, GroundColor(h, n.y, FaceJitter(gi, gk, face++)));
                        }
                    }
                return b;
            };
            const std::string where = std::to_string(ci) + "," + std::to_string(ck);
            if (top >= SEA_HIDES)
                if (FacetedMesh b = build(TERRAIN_CELL, true); !b.empty())
                    land.push_back(b.Finish("Island surface " + where, true));
            if (seabedTop > floor) {
                const float cell = seabedTop > -SURFACE_FINE_DEPTH  ? TERRAIN_CELL
                                   : seabedTop > -SURFACE_MID_DEPTH ? TERRAIN_CELL * 2
                                                                    : TERRAIN_CELL * 4;
                if (FacetedMesh b = build(cell, false); !b.empty()) seabed.push_back(b.Finish("Seabed " + where, true));
            }
        }
}

// The deep floor under the open sea, one sheet reaching past the fog, a little below the floor
// the terrain chunks end on so the two never fight where they overlap.
std::shared_ptr<Mesh> DeepFloorMesh() {
    FlatBuilder b;
    const float y = -SEABED_DEPTH - 0.3f, r = SEA_SIZE / 2;
    const Color floor = Shade(SEABED_SAND, 0.8f);
    b.Triangle({-r, y, -r}, {-r, y, r}, {r, y, r}, floor, Vector3::Up(), Vector3::Up(), Vector3::Up());
    b.Triangle({-r, y, -r}, {r, y, r}, {r, y, -r}, floor, Vector3::Up(), Vector3::Up(), Vector3::Up());
    return b.Finish("Deep floor");
}

// A boulder filling the unit box: a twice-split octahedron whose corners are pushed in and out by a
// hash of where they are (so the faces stay joined), with a flat base that sits in the ground.
// Upward faces take a little moss.
std::shared_ptr<Mesh> RockMesh(float seed) {
    std::vector<std::array<Vector3, 3>> faces;
    const Vector3 axes[6] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        faces.push_back({axes[4], axes[(i + 1) % 4], axes[i]});
        faces.push_back({axes[5], axes[i], axes[(i + 1) % 4]});
    }
    for (int split = 0; split < 2; ++split) {
        std::vector<std::array<Vector3, 3>> finer;
        for (auto& [a, b, c] : faces) {
            Vector3 ab = ((a + b) * 0.5f).Normalized(), bc = ((b + c) * 0.5f).Normalized(),
                    ca = ((c + a) * 0.5f).Normalized();
            finer.insert(finer.end(), {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}});
        }
        faces = std::move(finer);
    }
    auto shape = [seed](Vector3 p) {
        float bump = 0.82f + 0.18f * Jitter(p.x * 3.1f + seed, p.z * 2.7f + p.y * 1.9f);
        Vector3 q = p * (0.5f * bump);
        q.y = std::max(q.y, -0.32f);  // the base
        return q;
    };
    FlatBuilder builder;
    for (auto& [a, b, c] : faces) {
        Vector3 pa = shape(a), pb = shape(b), pc = shape(c);
        Vector3 n = Vector3::Cross(pb - pa, pc - pa).Normalized();
        Color stone = Shade(STONE, 1 + 0.09f * Jitter(pa.x + pb.z + seed, pc.y));
        Color face = Color::Lerp(stone, MOSS, std::clamp((std::fabs(n.y) - 0.75f) * 2.0f, 0.0f, 0.45f) * (n.y > 0));
        builder.Triangle(pa, pb, pc, face);
    }
    return builder.Finish("Rock");
}

// A cone of `sides` flat faces from a ring at `bottomY` to a tip at `topY`, with a floor.
void Cone(FlatBuilder& b, float radius, float bottomY, float topY, Color color, int sides, float seed) {
    Vector3 tip{0.08f * radius * Jitter(seed, 1), topY, 0.08f * radius * Jitter(seed, 2)};
    for (int i = 0; i < sides; ++i) {
        float a0 = float(i) * 6.2831853f / float(sides) + seed, a1 = float(i + 1) * 6.2831853f / float(sides) + seed;
        float r0 = radius * (1 + 0.1f * Jitter(seed, float(i))),
              r1 = radius * (1 + 0.1f * Jitter(seed, float((i + 1) % sides)));
        Vector3 p{std::cos(a0) * r0, bottomY, std::sin(a0) * r0}, q{std::cos(a1) * r1, bottomY, std::sin(a1) * r1};
        b.Triangle(tip, q, p, Shade(color, 1 + 0.07f * Jitter(seed, float(i) + 0.5f)));
        b.Triangle(Vector3{0, bottomY, 0}, p, q, Shade(color, 0.65f));
    }
}

// A lumpy ball of leaves: an octahedron split once, corners pushed about, centred at `centre`.
void Blob(FlatBuilder& b, Vector3 centre, Vector3 radii, Color color, float seed) {
    const Vector3 axes[6] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    auto place = [&](Vector3 p) {
        float bump = 0.85f + 0.15f * Jitter(p.x * 2.3f + seed, p.z * 3.1f + p.y);
        return centre + Vector3{p.x * radii.x, p.y * radii.y, p.z * radii.z} * bump;
    };
    for (int i = 0; i < 4; ++i)
        for (int half = 0; half < 2; ++half) {
            Vector3 a = axes[half ? 5 : 4], c0 = axes[i], c1 = axes[(i + 1) % 4];
            Vector3 m0 = ((a + c0) * 0.5f).Normalized(), m1 = ((a + c1) * 0.5f).Normalized(),
                    m2 = ((c0 + c1) * 0.5f).Normalized();
            Color top = Shade(color, half ? 0.72f : 1.0f + 0.06f * Jitter(seed, float(i)));
            for (auto [p, q, r] :
                 {std::tuple{a, m1, m0}, std::tuple{m0, m2, c0}, std::tuple{m1, c1, m2}, std::tuple{m0, m1, m2}})
                b.Triangle(place(p), place(q), place(r), Shade(top, 1 + 0.05f * Jitter(p.x + q.y, r.z + seed)));
        }
}

// A tree `height` units tall with its trunk on the origin: bark and leaves as two sub-meshes. Kind
// 0 is a pine of two or three stacked cones, kind 1 a broadleaf with a crown of leaf balls; the
// seed varies proportions and the green.
std::shared_ptr<Mesh> TreeMesh(float height, float seed, int kind) {
    FlatBuilder bark, leaves;
    Color green = Color::Lerp(LEAVES, kind ? BROADLEAF : PINE, 0.5f + 0.5f * Jitter(seed, 9));
    float trunkTop = height * (kind ? 0.55f : 0.45f);
    float trunkHalf = kind ? 0.3f : 0.25f;
    Cone(bark, trunkHalf * 1.4f, 0, trunkTop + 0.3f, BARK, 6, seed);
    if (kind == 0) {
        int tiers = Jitter(seed, 4) > 0 ? 3 : 2;
        for (int t = 0; t < tiers; ++t) {
            float f = float(t) / float(tiers);
            float bottom = trunkTop * 0.75f + (height - trunkTop * 0.75f) * f * 0.8f;
            float radius = height * (0.34f - 0.22f * f) * (1 + 0.08f * Jitter(seed, float(t)));
            Cone(leaves, radius, bottom, bottom + height * (0.5f - 0.1f * f), Shade(green, 1 + 0.07f * float(t)), 7,
                 seed + float(t));
        }
    } else {
        float r = height * 0.3f;
        Blob(leaves, {0, trunkTop + r * 0.6f, 0}, {r, r * 0.85f, r}, green, seed);
        Blob(leaves, {r * 0.55f, trunkTop + r * 0.25f, r * 0.2f * Jitter(seed, 5)}, {r * 0.6f, r * 0.55f, r * 0.6f},
             Shade(green, 0.95f), seed + 1);
        Blob(leaves, {-r * 0.5f, trunkTop + r * 0.35f, r * 0.3f}, {r * 0.55f, r * 0.5f, r * 0.55f}, Shade(green, 1.06f),
             seed + 2);
    }
    auto barkMesh = bark.Finish("Bark"), leafMesh = leaves.Finish("Leaves");
    auto tree = std::make_shared<Mesh>("Tree");
    Matrix4x4 identity;
    tree->CombineMeshes({{barkMesh, 0, identity}, {leafMesh, 0, identity}}, false);
    return tree;
}

// Plants ------------------------------------------------------------------------------------------
// Decoration with no colliders, scattered by a hash over the grass: each kind is one mesh per
// PLANT_CHUNK-square patch of the island, so one draw call per patch in view however many plants
// it holds, and the patches behind the viewer are culled.

// The builders of one kind's patches over the land, each plant put in the patch of its root.
struct Patches {
    static constexpr int SIDE = int(2 * ISLAND_LAND_EXTENT / PLANT_CHUNK) + 1;
    std::vector<FlatBuilder> builders;
    Patches(bool upNormals, bool share) : builders(size_t(SIDE) * SIDE) {
        for (FlatBuilder& b : builders) {
            b.upNormals = upNormals;
            b.share = share;
        }
    }
    FlatBuilder& At(float x, float z) {
        int i = std::clamp(int((x + ISLAND_LAND_EXTENT) / PLANT_CHUNK), 0, SIDE - 1);
        int k = std::clamp(int((z + ISLAND_LAND_EXTENT) / PLANT_CHUNK), 0, SIDE - 1);
        return builders[size_t(k) * SIDE + size_t(i)];
    }
    std::vector<std::shared_ptr<Mesh>> Finish(const std::string& name) {
        std::vector<std::shared_ptr<Mesh>> meshes;
        for (FlatBuilder& b : builders)
            if (!b.empty()) meshes.push_back(b.Finish(name));
        return meshes;
    }
};

// Where plants may grow: on grass, not on the sand, the rock or steep ground. `normalY` out.
bool OnGrass(float x, float z, float& height) {
    height = IslandHeight(x, z);
    if (height < SAND_TOP + 0.4f || height > ROCK_LINE - 1) return false;
    float dx = IslandHeight(x + 1, z) - IslandHeight(x - 1, z), dz = IslandHeight(x, z + 1) - IslandHeight(x, z - 1);
    return Vector3{-dx, 2, -dz}.Normalized().y > STEEP_NORMAL_Y + 0.05f;
}

// Calls `place(builder, x, z, height, r1, r2)` for up to one point per `cell`-unit cell of the land
// where the cell's hash is under `chance`, at a jittered spot on grass, with the builder of the
// point's patch; r1, r2 are further hashes in 0..1.
template <class F>
void Scatter(Patches& patches, float cell, float chance, float salt, F place) {
    int cells = int(2 * ISLAND_LAND_EXTENT / cell);
    float half = ISLAND_LAND_EXTENT;
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            float cx = float(i) * cell - half, cz = float(k) * cell - half;
            if (Jitter(cx + salt, cz) * 0.5f + 0.5f > chance) continue;
            float x = cx + cell * (0.5f + 0.45f * Jitter(cz, cx + salt)),
                  z = cz + cell * (0.5f + 0.45f * Jitter(cx - salt, cz + 3));
            float height;
            if (!OnGrass(x, z, height)) continue;
            place(patches.At(x, z), x, z, height, Jitter(x, z + salt) * 0.5f + 0.5f, Jitter(z + salt, x) * 0.5f + 0.5f);
        }
}

// How thickly grass grows at (x, z), 0.15..1: long meadows of tall tufts wind across the island
// with thinner turf between, so the ground reads as grown over without a tuft every few units of
// an island this size (a phone holds the whole island's plants in memory).
float Meadow(float x, float z) {
    float m = std::sin(x / 37 + std::sin(z / 53)) * std::sin(z / 41 + 1.3f * std::sin(x / 61));
    return std::clamp((m + 0.1f) * 2.5f, 0.15f, 1.0f);
}

// Clumps of tufts, each of four to six blades leaning out from a point, a shade lighter than the
// ground so they read.
std::vector<std::shared_ptr<Mesh>> GrassMeshes() {
    Patches patches(true, false);  // the blades of a tuft meet at no corner
    Scatter(patches, 2.5f, 0.65f, 11, [&](FlatBuilder& b, float cx, float cz, float, float r1, float r2) {
        if (Jitter(cz + 5, cx - 7) * 0.5f + 0.5f > Meadow(cx, cz)) return;
        int tufts = 1 + int(r2 * 3);
        for (int t = 0; t < tufts; ++t) {
            float x = cx + 0.6f * Jitter(cx, float(t)), z = cz + 0.6f * Jitter(float(t), cz);
            float y = IslandHeight(x, z);
            int blades = 4 + int(r1 * 3);
            float tall = 0.25f + 0.3f * (Jitter(x, z) * 0.5f + 0.5f);
            Color color =
                Shade(Color::Lerp(GRASS, DRY_GRASS, (y - SAND_TOP) / ROCK_LINE + 0.3f * r1), 1.12f + 0.1f * r2);
            for (int i = 0; i < blades; ++i) {
                float a = float(i) * 6.2831853f / float(blades) + r1 * 6 + float(t);
                Vector3 out{std::cos(a), 0, std::sin(a)}, side{-out.z, 0, out.x};
                Vector3 base{x + out.x * 0.06f, y - 0.05f, z + out.z * 0.06f};
                Vector3 tip = base + out * (tall * 0.4f) + Vector3{0, tall * (0.8f + 0.3f * Jitter(a, r2)), 0};
                b.Triangle(base - side * 0.05f, tip, base + side * 0.05f, Shade(color, 0.92f + 0.08f * float(i % 3)));
            }
        }
    });
    return patches.Finish("Grass tufts");
}

// Small flowers in drifts: five flat petals round a yellow eye on a short stem; white, yellow,
// pink or violet by drift.
std::vector<std::shared_ptr<Mesh>> FlowerMeshes() {
    Patches patches(true, true);  // each flower names its shared corners itself (no look-ups)
    const Color petals[] = {{0.97f, 0.97f, 0.94f}, {1.0f, 0.86f, 0.25f}, {0.96f, 0.58f, 0.72f}, {0.72f, 0.60f, 0.95f}};
    const Color EYE(1.0f, 0.80f, 0.20f);
    Scatter(patches, 2.2f, 0.6f, 29, [&](FlatBuilder& b, float x, float z, float y, float r1, float r2) {
        // Drifts: a slow pattern over the island says where flowers grow and which colour.
        float drift = Jitter(std::floor(x / 24), std::floor(z / 24)) * 0.5f + 0.5f;
        if (drift < 0.8f) return;
        Color petal = petals[int(drift * 100) % 4];
        float h = 0.2f + 0.15f * r2, size = 0.09f + 0.05f * r1;
        Vector3 top{x, y + h, z};
        // The stem and the ten petal halves all meet at the top; each petal's halves share its tip.
        const uint32_t centre = b.Corner(top);
        b.Triangle(b.Corner({x - 0.015f, y - 0.05f, z}), centre, b.Corner({x + 0.015f, y - 0.05f, z}),
                   Shade(GRASS, 0.9f));
        for (int i = 0; i < 5; ++i) {
            float a0 = float(i) * 1.2566f + r1 * 3, a1 = a0 + 0.8f, am = a0 + 0.4f;
            const uint32_t p0 = b.Corner(top + Vector3{std::cos(a0), 0.1f, std::sin(a0)} * size),
                           p1 = b.Corner(top + Vector3{std::cos(a1), 0.1f, std::sin(a1)} * size),
                           tip = b.Corner(top + Vector3{std::cos(am), 0.15f, std::sin(am)} * (size * 1.5f));
            b.Triangle(centre, p0, tip, Shade(petal, 0.95f + 0.08f * float(i % 2)));
            b.Triangle(centre, tip, p1, petal);
        }
        b.Triangle(b.Corner(top + Vector3{0.03f, 0.02f, 0}), b.Corner(top + Vector3{-0.02f, 0.02f, 0.03f}),
                   b.Corner(top + Vector3{-0.02f, 0.02f, -0.03f}), EYE);
    });
    return patches.Finish("Flowers");
}

// Low leafy bushes, now and then, a little sunk into the ground.
std::vector<std::shared_ptr<Mesh>> BushMeshes() {
    Patches patches(false, true);
    Scatter(patches, 14, 0.35f, 47, [&](FlatBuilder& b, float x, float z, float y, float r1, float r2) {
        float r = 0.6f + 0.7f * r1;
        Color green = Shade(Color::Lerp(BROADLEAF, LEAVES, r2), 0.9f + 0.2f * r2);
        Blob(b, {x, y + r * 0.35f, z}, {r, r * 0.7f, r * (0.8f + 0.3f * r2)}, green, x + z);
        if (r2 > 0.5f)
            Blob(b, {x + r * 0.8f, y + r * 0.2f, z + r * 0.3f}, {r * 0.6f, r * 0.5f, r * 0.6f}, Shade(green, 1.08f),
                 x - z);
    });
    return patches.Finish("Bushes");
}

// Each kind with the distance it is drawn to.
void AddPlants(std::vector<std::pair<std::vector<std::shared_ptr<Mesh>>, float>> kinds) {
    GameObject* plants = GameObject::Create("Plants");
    for (const auto& [meshes, distance] : kinds) {
        if (meshes.empty()) continue;
        GameObject* kind = GameObject::Create(meshes[0]->name, plants->transform());
        auto material = Lit(meshes[0]->name.c_str());
        if (!meshes[0]->normals().empty()) material->EnableKeyword("SMOOTH");
        for (const auto& mesh : meshes)
            GameObject::Create(mesh->name, kind->transform())
                ->AddComponent<MeshRenderer>(mesh, material)
                ->drawDistance = distance;
    }
}

void AddSun(GameSceneParts& parts) {
    if (GameObject* sun = parts.sun.Get()) sun->AddComponent<Light>()->intensity = 0.92f;
}

// The sea sheet at height 0 with the water's depth in uv.x: a grid over the island's field (cells on
// dry land left out) and a ring of long quads from its border out to SEA_SIZE, sharing the border's
// vertices so there are no cracks.
std::shared_ptr<Mesh> SeaMesh() {
    int cells = int(ISLAND_FIELD_SIZE / SEA_CELL);
    int side = cells + 1;
    float half = ISLAND_FIELD_SIZE / 2;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    vertices.reserve(size_t(side) * size_t(side) + size_t(cells) * 4);
    for (int k = 0; k < side; ++k)
        for (int i = 0; i < side; ++i) {
            float x = float(i) * SEA_CELL - half, z = float(k) * SEA_CELL - half;
            vertices.push_back({x, 0, z});
            uvs.push_back({std::max(-IslandHeight(x, z), 0.0f), 0});
        }
    auto at = [side](int i, int k) { return uint32_t(k * side + i); };
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            uint32_t a = at(i, k), b = at(i + 1, k), c = at(i, k + 1), d = at(i + 1, k + 1);
            if (std::min({uvs[a].x, uvs[b].x, uvs[c].x, uvs[d].x}) <= 0 &&
                std::max({uvs[a].x, uvs[b].x, uvs[c].x, uvs[d].x}) <= 0)
                continue;  // under the land
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    // The border walked round once, then the same points pushed out to the sea's edge.
    std::vector<uint32_t> border;
    for (int i = 0; i < cells; ++i) border.push_back(at(i, 0));
    for (int k = 0; k < cells; ++k) border.push_back(at(cells, k));
    for (int i = cells; i > 0; --i) border.push_back(at(i, cells));
    for (int k = cells; k > 0; --k) border.push_back(at(0, k));
    float reach = SEA_SIZE / ISLAND_FIELD_SIZE;
    uint32_t outer = uint32_t(vertices.size());
    for (uint32_t b : border) {
        vertices.push_back(vertices[b] * reach);
        uvs.push_back({SEABED_DEEP, 0});
    }
    uint32_t n = uint32_t(border.size());
    for (uint32_t j = 0; j < n; ++j) {
        uint32_t a = border[j], b = border[(j + 1) % n], c = outer + j, d = outer + (j + 1) % n;
        indices.insert(indices.end(), {a, c, d, a, d, b});
    }
    auto mesh = std::make_shared<Mesh>("Sea");
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(indices));
    return mesh;
}

void AddSea() {
    GameObject* sea = GameObject::Create("Sea");
    auto material = std::make_shared<Material>(Shader::Find(SEA_SHADER), "Sea");
    material->SetColor("_DeepColor", DEEP_WATER);
    material->SetColor("_ShallowColor", SHALLOW_WATER);
    material->SetColor("_FoamColor", FOAM);
    material->SetFloat("_ShallowDepth", SHALLOW_DEPTH);
    sea->AddComponent<MeshRenderer>(SeaMesh(), material);
}

void AddRockAndTreeShapes(Scene& scene) {
    if (GameObject* rocks = scene.Find("Rocks")) {
        auto material = Lit("Rock");
        for (int i = 0; i < rocks->transform()->childCount(); ++i) {
            GameObject* rock = rocks->transform()->GetChild(i)->gameObject();
            if (rock->GetComponent<BoxCollider>())
                rock->AddComponent<MeshRenderer>(RockMesh(float(i) * 1.7f + 0.3f), material);
        }
    }
    if (GameObject* trees = scene.Find("Trees")) {
        std::vector<std::shared_ptr<Material>> materials = {Lit("Bark"), Lit("Leaves")};
        for (int i = 0; i < trees->transform()->childCount(); ++i) {
            GameObject* tree = trees->transform()->GetChild(i)->gameObject();
            auto* trunk = tree->GetComponent<CapsuleCollider>();
            if (!trunk) continue;
            // Mostly pines, with a broadleaf about one time in three.
            int kind = Jitter(float(i), 3.3f) > 0.35f ? 1 : 0;
            auto* renderer =
                tree->AddComponent<MeshRenderer>(TreeMesh(trunk->height, float(i) * 0.9f + 0.4f, kind), nullptr);
            renderer->materials = materials;
        }
    }
}

}  // namespace

void BuildWorldVisuals(GameSceneParts& parts) {
    AddSun(parts);
    // The ground's and the plants' meshes are plain data worked out from the island's shape: built
    // side by side on worker threads, they take a third of the time they take one after another.
    std::vector<std::shared_ptr<Mesh>> land, seabed;
    auto grass = std::async(std::launch::async, GrassMeshes);
    auto flowers = std::async(std::launch::async, FlowerMeshes);
    auto bushes = std::async(std::launch::async, BushMeshes);
    TerrainMeshes(land, seabed);
    if (GameObject* terrain = parts.terrain.Get()) {
        auto ground = Lit("Island");
        ground->EnableKeyword("SMOOTH");
        ground->cullBackFaces = true;  // seen only from above, under the water too
        for (const auto& mesh : land)
            GameObject::Create(mesh->name, terrain->transform())->AddComponent<MeshRenderer>(mesh, ground);
        // The seabed is hidden by the sea from above: drawn only while the eye is under the water.
        GameObject* under = GameObject::Create("Seabed", terrain->transform());
        for (const auto& mesh : seabed)
            GameObject::Create(mesh->name, under->transform())->AddComponent<MeshRenderer>(mesh, ground);
        GameObject* deep = GameObject::Create("Deep floor", under->transform());
        deep->transform()->SetPosition({});
        deep->AddComponent<MeshRenderer>(DeepFloorMesh(), ground);
        under->SetActive(false);
        parts.seabed = under;
    }
    AddRockAndTreeShapes(*parts.scene);
    AddPlants({{grass.get(), GRASS_DISTANCE}, {flowers.get(), FLOWER_DISTANCE}, {bushes.get(), BUSH_DISTANCE}});
    AddSea();
}

}  // namespace content
