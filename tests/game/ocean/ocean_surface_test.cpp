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
