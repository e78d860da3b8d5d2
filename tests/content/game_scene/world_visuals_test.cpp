#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/Scenes.h"
#include "content/game_scene/Island.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

// The real game scene drawn offscreen at 1280×720: the island, rocks, trees and sea show by day,
// the night is darker and blue but readable.
TEST(WorldVisuals, GameSceneDrawsTheIslandByDayAndAMoonlitNight) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    EXPECT_NE(scene.Find("Island")->GetComponentInChildren<MeshRenderer>(), nullptr);
    EXPECT_NE(scene.Find("Sea")->GetComponent<MeshRenderer>(), nullptr);
    int shapes = 0;
    for (auto* mr : scene.FindObjectsOfType<MeshRenderer>()) shapes += mr->gameObject()->Parent() != nullptr;
    EXPECT_GE(shapes, 8) << "rocks and trees have shapes";

    test::ScopedRenderer r(1280, 720);
    ASSERT_TRUE(r.ok());
    h.Step();  // first frame uploads the meshes
    h.Step();
    Frame day;
    ASSERT_TRUE(day.Read(*r));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r->SavePng(std::string(dir) + "/game_day.png");

    Light* sun = scene.FindObjectOfType<Light>();
    ASSERT_NE(sun, nullptr);
    sun->gameObject()->SetActive(false);
    h.Step();
    Frame night;
    ASSERT_TRUE(night.Read(*r));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r->SavePng(std::string(dir) + "/game_night.png");

    // The lower half (ground and sea) by day is not the sky colour: the island is drawn.
    const uint8_t* skyPx = day.At(640, 715);
    uint8_t sky[3] = {skyPx[0], skyPx[1], skyPx[2]};
    EXPECT_GT(day.ShareDifferentFrom(0, 0, 1280, 300, sky), 0.8);
    double dayMean = day.MeanBrightness(), nightMean = night.MeanBrightness();
    EXPECT_GT(dayMean, 2 * nightMean) << dayMean << " vs " << nightMean;
    EXPECT_GT(nightMean, 8) << "night is not black";
    const uint8_t* nightSky = night.At(640, 715);
    EXPECT_GT(nightSky[2], nightSky[0]) << "a blue night sky";
}

// The first view of a game: the player stands on land and looks along the view over the beach to
// the open sea, and the sea reads as water: bluer than the sand it meets.
TEST(WorldVisuals, FirstViewLooksOverTheBeachToABlueSea) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    test::ScopedRenderer r(640, 360);
    ASSERT_TRUE(r.ok());
    h.Step(2);
    Frame first;
    ASSERT_TRUE(first.Read(*r));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r->SavePng(std::string(dir) + "/game_first_view.png");

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Vector3 eye = cam->transform()->Position();
    EXPECT_GT(content::IslandHeight(eye.x, eye.z), 1.5f) << "the player starts on land";
    // Walk along the view until the beach (just above the water) and then deep water.
    Vector3 forward = cam->transform()->Forward();
    Vector2 along = Vector2{forward.x, forward.z}.Normalized();
    Vector3 beach, sea;
    bool haveBeach = false, haveSea = false;
    for (float d = 1; d < 200 && !haveSea; d += 0.5f) {
        float x = eye.x + along.x * d, z = eye.z + along.y * d, ground = content::IslandHeight(x, z);
        if (!haveBeach && ground < 0.9f) beach = {x, ground, z}, haveBeach = true;
        if (haveBeach && ground < -2) sea = {x, 0, z}, haveSea = true;
    }
    ASSERT_TRUE(haveBeach && haveSea) << "the open sea lies ahead within 200 units";
    Vector3 beachOnScreen = cam->WorldToScreenPoint(beach - Vector3{along.x, 0, along.y} * 3);
    Vector3 seaOnScreen = cam->WorldToScreenPoint(sea + Vector3{along.x, 0, along.y} * 15);
    for (Vector3 p : {beachOnScreen, seaOnScreen}) {
        ASSERT_GT(p.z, 0);
        ASSERT_TRUE(p.x >= 0 && p.x < 640 && p.y >= 0 && p.y < 360) << "in view: " << p.x << ", " << p.y;
    }
    const uint8_t* s = first.At(int(seaOnScreen.x), int(seaOnScreen.y));
    const uint8_t* b = first.At(int(beachOnScreen.x), int(beachOnScreen.y));
    int seaBlue = int(s[2]) - int(s[0]), beachBlue = int(b[2]) - int(b[0]);
    EXPECT_GT(seaBlue, 40) << "blue water: " << int(s[0]) << " " << int(s[1]) << " " << int(s[2]);
    EXPECT_GT(seaBlue, beachBlue + 60) << "sand: " << int(b[0]) << " " << int(b[1]) << " " << int(b[2]);
}

// Plants are decoration in a mesh per kind and patch of ground (one draw call per patch in view,
// however many plants it holds), and they grow on land: none stands on the beach or in the sea,
// and neither does any tree.
TEST(WorldVisuals, PlantsArePatchesOfOneMeshPerKindAndGrowOnlyOnLandAsTreesDo) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    GameObject* plants = scene.Find("Plants");
    ASSERT_NE(plants, nullptr);
    ASSERT_EQ(plants->transform()->childCount(), 3);
    size_t total = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject* kind = plants->transform()->GetChild(i)->gameObject();
        ASSERT_GT(kind->transform()->childCount(), 20) << kind->name << ": patches all over the island";
        int vertices = 0, ashore = 0;
        for (int p = 0; p < kind->transform()->childCount(); ++p) {
            std::vector<MeshRenderer*> renderers;
            kind->transform()->GetChild(p)->gameObject()->GetComponents(renderers);
            ASSERT_EQ(renderers.size(), 1u) << kind->name;
            const Mesh& mesh = *renderers[0]->mesh;
            EXPECT_EQ(mesh.subMeshCount(), 1) << kind->name;
            EXPECT_EQ(renderers[0]->sharedMaterial(),
                      kind->transform()->GetChild(0)->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial())
                << kind->name << ": one material per kind";
            vertices += mesh.vertexCount();
            for (Vector3 v : mesh.vertices()) ashore += content::IslandHeight(v.x, v.z) > 2.0f;
        }
        EXPECT_GT(vertices, 300) << kind->name << ": plenty of them";
        EXPECT_EQ(ashore, vertices) << kind->name << " on the beach or in the sea";
        total += size_t(vertices);
    }
    // What a phone holds for the whole island's plants: a few tens of megabytes at most.
    EXPECT_LT(total, 1500000u) << "plant vertices";
    GameObject* trees = scene.Find("Trees");
    ASSERT_NE(trees, nullptr);
    EXPECT_GE(trees->transform()->childCount(), 30) << "groves as well as single trees";
    for (int i = 0; i < trees->transform()->childCount(); ++i) {
        Vector3 p = trees->transform()->GetChild(i)->Position();
        EXPECT_GT(content::IslandHeight(p.x, p.z), 2.5f) << "tree " << i << " at " << p.x << ", " << p.z;
    }
}

// The island's ground is lit as one smooth surface: where faces meet they share the light. With one
// normal per face, the rows of cell diagonals drew long hard light and dark seams across the hills.
TEST(WorldVisuals, GroundIsLitAsOneSmoothSurface) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    GameObject* island = scene.Find("Island");
    ASSERT_TRUE(island);
    // The surface is drawn in chunks (culled apart), with the seabed's under one object of its own.
    std::vector<MeshRenderer*> chunks = island->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_GT(chunks.size(), 20u);
    std::map<std::tuple<float, float, float>, Vector3> normalAt;
    size_t vertices = 0;
    int shared = 0;
    for (MeshRenderer* renderer : chunks) {
        ASSERT_TRUE(renderer->mesh && renderer->sharedMaterial());
        EXPECT_TRUE(renderer->sharedMaterial()->IsKeywordEnabled("SMOOTH"));
        // The faces share vertices, so each keeps its own shade only through flat interpolation.
        EXPECT_TRUE(renderer->sharedMaterial()->IsKeywordEnabled("FACE_COLORS"));
        const Mesh& mesh = *renderer->mesh;
        ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
        // Vertices at one place carry one normal, within a chunk and across chunk borders.
        for (size_t i = 0; i < mesh.vertices().size(); ++i) {
            Vector3 p = renderer->transform()->TransformPoint(mesh.vertices()[i]);
            auto [it, fresh] = normalAt.try_emplace({p.x, p.y, p.z}, mesh.normals()[i]);
            if (!fresh) {
                ++shared;
                ASSERT_LT((it->second - mesh.normals()[i]).SqrMagnitude(), 1e-10f) << "at " << p.x << ", " << p.z;
            }
        }
        vertices += mesh.vertices().size();
    }
    // A grid point has about two vertices (one per face that ends on it), and chunks meet at their
    // borders: the comparison above ran on a good share of them.
    EXPECT_GT(shared, int(vertices / 3));
}
