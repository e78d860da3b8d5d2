// A headless run draws only its screenshots, and a game may be replaced between two of them (game
// over, the menu, a new game): the old scene's GL objects go with it then, not at the next drawn
// frame, so two games' buffers never sit side by side in the driver's memory.
#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <malloc.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

namespace engine {
namespace {

double LiveHeapMb() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// About 10 MB of vertex and index data in the driver once drawn, in triangles of no area: the
// driver drops those before binning, so what a frame leaves behind in its binning memory (kept until
// the next frame) stays small beside the mesh's own buffers.
std::shared_ptr<Mesh> HeavyMesh() {
    constexpr int QUADS = 120000;
    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
    positions.reserve(2 * (QUADS + 1));
    indices.reserve(6 * QUADS);
    for (int i = 0; i <= QUADS; ++i) {
        const float x = -4 + 8 * float(i) / QUADS;
        positions.push_back({x, 0, -1});
        positions.push_back({x, 0, 1});
    }
    for (uint32_t i = 0; i < uint32_t(QUADS); ++i)
        for (uint32_t k : {0u, 1u, 1u, 2u, 3u, 3u}) indices.push_back(2 * i + k);
    auto mesh = std::make_shared<Mesh>("heavy");
    mesh->SetVertices(std::move(positions));
    mesh->SetTriangles(std::move(indices));
    mesh->RecalculateNormals();
    return mesh;
}

void Game(Scene&, std::shared_ptr<Mesh> mesh) {
    GameObject* cam = GameObject::Create("camera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 6, 0});
    cam->transform()->SetEulerAngles({90, 0, 0});
    GameObject::Create("ground")->AddComponent<MeshRenderer>(std::move(mesh), nullptr);
    // The HUD draws last, as in the game: the driver holds on to the vertex buffers a frame drew
    // last until another draw binds its own, and those are the HUD's, not a mesh of the world's.
    GameObject* canvas = GameObject::Create("hud");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("bar", canvas->transform());
    bar->AddComponent<RectTransform>()->Place({0, 0}, {4, 4}, {40, 8});
    bar->AddComponent<Image>()->color = Color(0.9f, 0.2f, 0.2f);
}

TEST(SceneReplacement, FreesTheOldScenesGlObjectsBeforeTheNextDrawnFrame) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(96, 64);
    ASSERT_TRUE(r.ok());
    std::vector<uint8_t> rgba;
    int w = 0, h2 = 0;
    auto shot = [&] {  // one drawn frame, read back as a screenshot is
        App::SetFrameRenderer(&*r);
        h.Step();
        App::SetFrameRenderer(nullptr);
        ASSERT_TRUE(r->ReadPixels(rgba, w, h2));
    };
    // A first game and the menu after it, each drawn: what a first draw makes once (programs, the
    // driver's variants of them) is made, and nothing of that game is left to collect.
    h.LoadFixture([](Scene& s) { Game(s, HeavyMesh()); }, "first game");
    shot();
    h.LoadFixture([](Scene&) {}, "menu");
    shot();
    const double before = LiveHeapMb();

    std::shared_ptr<Mesh> mesh = HeavyMesh();
    h.LoadFixture([&](Scene& s) { Game(s, mesh); }, "second game");
    shot();
    const uint32_t vertexArray = mesh->PrepareForDraw();  // made by the draw; this only reads it
    ASSERT_TRUE(glIsVertexArray(vertexArray));
    mesh.reset();
    h.LoadFixture([](Scene&) {}, "menu");  // the game over: no frame is drawn before the next game loads
    EXPECT_FALSE(glIsVertexArray(vertexArray)) << "the replaced game's mesh still holds its GL objects";
    EXPECT_LT(LiveHeapMb() - before, 3) << "the replaced game's vertex data is still in memory";
}

}  // namespace
}  // namespace engine
