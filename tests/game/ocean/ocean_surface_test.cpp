#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Shader.h"
#include "game/ocean/OceanGeometry.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

// What the player sees and what the game asks must be one sea: a camera looking straight down at a
// point reads the drawn surface's height there (the shader's probe variant writes world height as
// colour) and compares it with GetWaterHeight. The short-wave cascades, which the query leaves out
// by design, are damped here so that the two can agree to a few centimetres.
TEST(OceanSurface, DrawnHeightMatchesTheWaterQuery) {
    REQUIRE_GL();
    test::SceneHarness h;
    constexpr int FRAME = 16;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(nullptr, FRAME, FRAME));
    App::SetFrameRenderer(&renderer);

    WavesGenerator* waves = nullptr;
    Transform* eye = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* camera = GameObject::Create("Camera");
        auto* c = camera->AddComponent<Camera>();
        c->fieldOfView = 2;
        camera->transform()->SetEulerAngles({90, 0, 0});  // straight down
        eye = camera->transform();
        waves = GameObject::Create("Waves")->AddComponent<WavesGenerator>();
        ConfigureSea(*waves, 32);
        waves->wavesSettings->local.shortWavesFade = 1.5f;  // cascades 1 and 2 hold almost nothing
        waves->wavesSettings->swell.shortWavesFade = 1.5f;
        waves->wavesSettings->lambda = 1;
        auto* ocean = GameObject::Create("Ocean")->AddComponent<OceanGeometry>();
        ocean->wavesGenerator = waves;
        ocean->oceanMaterial = std::make_shared<Material>(Shader::Find("game/ocean/Ocean"), "Ocean");
        ocean->oceanMaterial->EnableKeyword("OCEAN_HEIGHT_PROBE");
        ocean->vertexDensity = 4;
    });
    h.Step(3);
    Time::SetTimeScale(0);  // the same sea on screen and in the read-back copy

    double worst = 0, low = 1e9, high = -1e9;
    for (int i = 0; i < 7; ++i) {
        const Vector3 p{-37.3f + 41.9f * float(i), 0, 12.6f - 29.7f * float(i)};
        eye->SetPosition({p.x, 25, p.z});
        h.Step(3);  // the clipmap moves, a read-back of this sea lands
        test::Frame frame;
        ASSERT_TRUE(frame.Read(renderer));
        const uint8_t* px = frame.At(FRAME / 2, FRAME / 2);
        ASSERT_EQ(px[2], 255) << "the sea covers the middle of the view";
        const double drawn = (px[0] + px[1] / 255.0) / 255.0 * 32.0 - 16.0;
        const double asked = waves->GetWaterHeight(p);
        worst = std::max(worst, std::fabs(drawn - asked));
        low = std::min(low, asked);
        high = std::max(high, asked);
    }
    Time::SetTimeScale(1);
    App::SetFrameRenderer(nullptr);
    renderer.Shutdown();
    EXPECT_GT(high - low, 0.3) << "the points see different heights, so agreement means something";
    EXPECT_LT(worst, 0.05) << "drawn and queried heights differ";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

// Culling the clipmap's pieces one by one draws the same picture as drawing each element whole,
// wherever the player looks (no piece a wave reaches into view is left out), and spares the vertex
// stage most of the sea behind and beside the view.
TEST(OceanSurface, CulledPiecesDrawTheSamePictureWithLessVertexWork) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(192, 108);
    ASSERT_TRUE(r.ok());
    OceanGeometry* ocean = nullptr;
    Transform* eye = nullptr;
    h.LoadFixture([&](Scene&) {
        GameObject* camera = GameObject::Create("Camera");
        camera->AddComponent<Camera>();
        eye = camera->transform();
        eye->SetPosition({3.7f, 1.8f, -2.2f});
        auto* waves = GameObject::Create("Waves")->AddComponent<WavesGenerator>();
        ConfigureSea(*waves, 32);
        ocean = GameObject::Create("Ocean")->AddComponent<OceanGeometry>();
        ocean->wavesGenerator = waves;
        ocean->oceanMaterial = std::make_shared<Material>(Shader::Find("game/ocean/Ocean"), "Ocean");
        ocean->vertexDensity = 8;  // the game's on a software renderer
    });
    h.Step(2);
    Time::SetTimeScale(0);  // the same sea in both pictures
    const bool countsVertices = epoxy_is_desktop_gl() && (epoxy_gl_version() >= 46 ||
                                                          epoxy_has_gl_extension("GL_ARB_pipeline_statistics_query"));
    GLuint query = 0;
    if (countsVertices) glGenQueries(1, &query);
    auto draw = [&](bool cull, test::Frame& frame) {
        ocean->cullPieces = cull;
        if (countsVertices) glBeginQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB, query);
        h.Step();
        GLuint64 vertices = 0;
        if (countsVertices) {
            glEndQuery(GL_VERTEX_SHADER_INVOCATIONS_ARB);
            glGetQueryObjectui64v(query, GL_QUERY_RESULT, &vertices);
        }
        EXPECT_TRUE(frame.Read(r.renderer));
        return vertices;
    };
    struct View {
        float pitch, yaw;
    };
    for (View v : {View{8, 0}, View{-12, 95}, View{25, 210}, View{3, 301}, View{60, 40}}) {
        eye->SetEulerAngles({v.pitch, v.yaw, 0});
        test::Frame whole, culled;
        const GLuint64 all = draw(false, whole), some = draw(true, culled);
        ASSERT_EQ(whole.rgba.size(), culled.rgba.size());
        size_t different = 0;
        for (size_t i = 0; i < whole.rgba.size(); ++i) different += whole.rgba[i] != culled.rgba[i] ? 1 : 0;
        EXPECT_EQ(different, 0u) << "looking " << v.pitch << " down, turned " << v.yaw;
        if (countsVertices) {
            EXPECT_LT(double(some), 0.6 * double(all)) << "looking " << v.pitch << " down, turned " << v.yaw;
        }
    }
    if (query) glDeleteQueries(1, &query);
    Time::SetTimeScale(1);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
