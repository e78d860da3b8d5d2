#include "content/game_scene/WorldVisuals.h"

#include <algorithm>
#include <cmath>

#include "content/game_scene/Island.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"

namespace content {

using namespace engine;

namespace {

constexpr float TERRAIN_CELL = 4;          // units between surface samples (the collider's are finer)
constexpr float SAND_TOP = 2.2f;           // units above the sea
constexpr float ROCK_LINE = 27;            // units; above it the hills are bare rock
constexpr float STEEP_NORMAL_Y = 0.78f;    // faces steeper than this are rock
constexpr float SEA_SIZE = 4000;           // units across, reaching past the fog
constexpr float SEA_CELL = 5;              // units between the sea's depth samples over the field
constexpr float SHALLOW_DEPTH = 7;         // units of water over which the shallow colour fades
constexpr float SEABED_DEEP = 40;          // units; the depth the sea's outer edge stands for
constexpr const char* SEA_SHADER = "content/game_scene/shaders/Sea";

const Color SAND(0.86f, 0.78f, 0.55f), WET_SAND(0.70f, 0.62f, 0.44f), GRASS(0.27f, 0.50f, 0.21f),
    DRY_GRASS(0.44f, 0.52f, 0.24f), ROCK(0.50f, 0.48f, 0.45f), DEEP_WATER(0.04f, 0.20f, 0.42f),
    SHALLOW_WATER(0.20f, 0.62f, 0.62f), FOAM(0.92f, 0.95f, 0.95f),
    BARK(0.42f, 0.29f, 0.18f), LEAVES(0.20f, 0.46f, 0.22f), STONE(0.55f, 0.54f, 0.52f);

// A repeatable jitter in -1..1 per point, so neighbouring faces differ a little (low-poly look).
float Jitter(float x, float z) {
    float s = std::sin(x * 12.9898f + z * 78.233f) * 43758.5453f;
    return (s - std::floor(s)) * 2 - 1;
}

Color Shade(Color c, float amount) { return {c.r * amount, c.g * amount, c.b * amount, 1}; }

Color GroundColor(float height, float normalY, float jitter) {
    Color c = height < 0.6f ? WET_SAND : height < SAND_TOP ? SAND : height < ROCK_LINE ? Color::Lerp(GRASS, DRY_GRASS, height / ROCK_LINE) : ROCK;
    if (height >= SAND_TOP && normalY < STEEP_NORMAL_Y) c = ROCK;
    return Shade(c, 1 + jitter * 0.05f);
}

std::shared_ptr<Material> Lit(const char* name) { return std::make_shared<Material>(nullptr, name); }

// Flat triangles, each with its own three vertices and one colour.
struct FlatBuilder {
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    void Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
        uint32_t base = uint32_t(vertices.size());
        vertices.insert(vertices.end(), {a, b, c});
        colors.insert(colors.end(), 3, color);
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetIndexFormat(IndexFormat::UInt32);
        mesh->SetVertices(std::move(vertices));
        mesh->SetColors(std::move(colors));
        mesh->SetTriangles(std::move(indices));
        return mesh;
    }
};

// The island surface in the terrain object's local space (its origin is the field's corner). Cells
// wholly under the sea are left out: the sea plane hides them.
std::shared_ptr<Mesh> TerrainMesh() {
    FlatBuilder b;
    int cells = int(ISLAND_FIELD_SIZE / TERRAIN_CELL);
    float half = ISLAND_FIELD_SIZE / 2;
    auto at = [&](int i, int k) {
        float x = float(i) * TERRAIN_CELL, z = float(k) * TERRAIN_CELL;
        return Vector3{x, IslandHeight(x - half, z - half), z};
    };
    for (int k = 0; k < cells; ++k)
        for (int i = 0; i < cells; ++i) {
            Vector3 p00 = at(i, k), p10 = at(i + 1, k), p01 = at(i, k + 1), p11 = at(i + 1, k + 1);
            if (std::max({p00.y, p10.y, p01.y, p11.y}) < -1.5f) continue;
            // Clockwise from above: (p01 - p00) × (p11 - p00) points up.
            for (auto [a, c, d] : {std::tuple{p00, p01, p11}, std::tuple{p00, p11, p10}}) {
                Vector3 n = Vector3::Cross(c - a, d - a).Normalized();
                float h = (a.y + c.y + d.y) / 3;
                b.Triangle(a, c, d, GroundColor(h, n.y, Jitter(a.x + c.x, d.z + c.z)));
            }
        }
    return b.Finish("Island surface");
}

// A rough boulder about one unit across: an octahedron with its belt pushed about, so each rock
// reads as faceted stone.
std::shared_ptr<Mesh> RockMesh(float seed) {
    Vector3 belt[6];
    for (int i = 0; i < 6; ++i) {
        float a = float(i) * 1.0472f + seed;
        float r = 0.5f + 0.08f * Jitter(seed, float(i));
        belt[i] = {std::cos(a) * r, 0.08f * Jitter(float(i), seed), std::sin(a) * r};
    }
    Vector3 top{0.06f * Jitter(seed, 7), 0.5f, 0}, bottom{0, -0.5f, 0.05f};
    FlatBuilder b;
    for (int i = 0; i < 6; ++i) {
        Vector3 p = belt[i], q = belt[(i + 1) % 6];
        float shade = 1 + 0.07f * Jitter(seed + float(i), 3);
        b.Triangle(top, q, p, Shade(STONE, shade));
        b.Triangle(bottom, p, q, Shade(STONE, shade * 0.9f));
    }
    return b.Finish("Rock");
}

// A tree `height` units tall: a six-sided trunk and two stacked cones of leaves, combined into one
// mesh with two sub-meshes (bark, leaves).
std::shared_ptr<Mesh> TreeMesh(float height, float seed) {
    auto cone = [&](float radius, float bottomY, float topY, Color color, int sides) {
        FlatBuilder b;
        Vector3 tip{0, topY, 0};
        for (int i = 0; i < sides; ++i) {
            float a0 = float(i) * 6.2831853f / float(sides) + seed, a1 = float(i + 1) * 6.2831853f / float(sides) + seed;
            Vector3 p{std::cos(a0) * radius, bottomY, std::sin(a0) * radius}, q{std::cos(a1) * radius, bottomY, std::sin(a1) * radius};
            b.Triangle(tip, q, p, Shade(color, 1 + 0.06f * Jitter(seed, float(i))));
            b.Triangle(Vector3{0, bottomY, 0}, p, q, Shade(color, 0.7f));
        }
        return b.Finish("Tree part");
    };
    float trunkTop = height * 0.45f;
    auto trunk = Primitives::Box({0.5f, trunkTop, 0.5f}, BARK);
    Matrix4x4 up = Matrix4x4::TRS({0, trunkTop * 0.5f, 0}, Quaternion::Euler(0, seed * 57.3f, 0), Vector3::One());
    auto lower = cone(height * 0.32f, trunkTop * 0.8f, height * 0.85f, LEAVES, 7);
    auto upper = cone(height * 0.22f, height * 0.6f, height * 1.05f, Shade(LEAVES, 1.12f), 6);
    Matrix4x4 identity;
    auto leaves = std::make_shared<Mesh>("Leaves");
    leaves->CombineMeshes({{lower, 0, identity}, {upper, 0, identity}}, true);
    auto tree = std::make_shared<Mesh>("Tree");
    tree->CombineMeshes({{trunk, 0, up}, {leaves, 0, identity}}, false);
    return tree;
}

void AddSun(GameSceneParts& parts) {
    if (GameObject* sun = parts.sun.Get()) sun->AddComponent<Light>()->intensity = 1.05f;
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
            auto* renderer = tree->AddComponent<MeshRenderer>(TreeMesh(trunk->height, float(i) * 0.9f), nullptr);
            renderer->materials = materials;
        }
    }
}

}  // namespace

void BuildWorldVisuals(GameSceneParts& parts) {
    AddSun(parts);
    if (GameObject* terrain = parts.terrain.Get()) terrain->AddComponent<MeshRenderer>(TerrainMesh(), Lit("Island"));
    AddRockAndTreeShapes(*parts.scene);
    AddSea();
}

}  // namespace content
