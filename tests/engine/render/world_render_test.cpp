#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/gpu/ColorTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;
using engine::test::Frame;

namespace {

constexpr int W = 192, H = 108;

// A camera at (0, 2, -8) looking at a grey ground with a box on it, lit by a sun at 50°.
struct LitFixture {
    test::SceneHarness h;
    test::ScopedRenderer renderer{W, H};
    Ref<GameObject> sun;

    explicit LitFixture(std::shared_ptr<Material> boxMaterial = nullptr) {
        h.LoadFixture([&](Scene&) {
            GameObject* cam = GameObject::Create("camera");
            cam->AddComponent<Camera>();
            cam->transform()->SetPosition({0, 2, -8});
            cam->transform()->SetEulerAngles({10, 0, 0});
            GameObject* ground = GameObject::Create("ground");
            ground->AddComponent<MeshRenderer>(Primitives::Plane(200, Color(0.6f, 0.6f, 0.6f)), nullptr);
            GameObject* box = GameObject::Create("box");
            box->transform()->SetPosition({0, 1, 0});
            box->AddComponent<MeshRenderer>(Primitives::Box({2, 2, 2}, Color(0.8f, 0.3f, 0.2f)), boxMaterial);
            GameObject* s = GameObject::Create("sun");
            s->transform()->SetEulerAngles({50, -30, 0});
            s->AddComponent<Light>();
            sun = s;
        });
    }
    Frame Draw() {
        h.Step();
        // Set NIGHTSHORE_TEST_PNG_DIR to look at what the tests draw.
        static int shot = 0;
        if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR"))
            renderer->SavePng(std::string(dir) + "/world_" + std::to_string(shot++) + ".png");
        Frame f;
        EXPECT_TRUE(f.Read(*renderer));
        return f;
    }
};

}  // namespace

TEST(WorldRender, SunlitSceneIsBrighterThanNightAndNightIsMoonlitBlueNotBlack) {
    REQUIRE_GL();
    RenderSettings::ResetPalette();
    LitFixture fx;
    Frame day = fx.Draw();
    fx.sun->SetActive(false);
    Frame night = fx.Draw();

    double dayMean = day.MeanBrightness(), nightMean = night.MeanBrightness();
    EXPECT_GT(dayMean, 2.5 * nightMean) << "day " << dayMean << ", night " << nightMean;
    EXPECT_GT(nightMean, 8.0) << "the night must stay readable";
    // Night is blue: sky and ground lean to blue.
    const uint8_t* sky = night.At(W / 2, H - 2);
    EXPECT_GT(sky[2], sky[0] + 10);
    const uint8_t* ground = night.At(W / 2, 3);
    EXPECT_GT(ground[2], ground[0]);
    EXPECT_GT(ground[2], 10);

    // Flat shading: two faces of the box facing different ways get different shades by day.
    auto* box = fx.h.scene().Find("box");
    ASSERT_NE(box, nullptr);
    fx.sun->SetActive(true);
    Camera* cam = Camera::main();
    cam->transform()->SetPosition({-5, 4, -6});
    cam->transform()->LookAt({0, 1, 0});
    Frame side = fx.Draw();
    Vector3 front = cam->WorldToScreenPoint({0, 1, -1.0f});
    Vector3 left = cam->WorldToScreenPoint({-1.0f, 1, 0});
    Vector3 top = cam->WorldToScreenPoint({0, 2.0f, 0});
    auto shade = [&](Vector3 p) { return side.MeanBrightness(int(p.x) - 1, int(p.y) - 1, int(p.x) + 2, int(p.y) + 2); };
    double a = shade(front), b = shade(left), c = shade(top);
    EXPECT_GT(std::max({std::fabs(a - b), std::fabs(b - c), std::fabs(a - c)}), 12.0) << a << " " << b << " " << c;
}

TEST(WorldRender, MeshAppearsWhereTheCameraProjectsIt) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(320, 180);
    h.LoadFixture([](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        cam->transform()->SetPosition({1, 3, -10});
        cam->transform()->SetEulerAngles({8, 12, 0});
        GameObject* box = GameObject::Create("box");
        box->transform()->SetPosition({4.5f, 1.5f, 6});
        auto material = std::make_shared<Material>();
        material->EnableKeyword("UNLIT");
        box->AddComponent<MeshRenderer>(Primitives::Box({0.8f, 0.8f, 0.8f}, Color::White()), material);
    });
    ASSERT_TRUE(r.ok());
    h.Step();
    Frame f;
    ASSERT_TRUE(f.Read(*r));

    Vector3 expected = Camera::main()->WorldToScreenPoint({4.5f, 1.5f, 6});
    ASSERT_GT(expected.z, 0);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x)
            if (f.At(x, y)[0] > 128) sx += x + 0.5, sy += y + 0.5, ++n;
    ASSERT_GT(n, 20) << "the box is drawn";
    EXPECT_NEAR(sx / n, expected.x, 2.0);
    EXPECT_NEAR(sy / n, expected.y, 2.0);
    EXPECT_EQ(f.At(int(expected.x), int(expected.y))[0], 255);
}

// Sampling fields changed on a texture that is already on the GPU reach it at its next draw: a 2 × 2
// checker drawn large blends between its texels while bilinear and shows them pure once it is point
// sampled, and an anisotropic level lowered to 1 is off (llvmpipe's anisotropic path, left on by
// mistake, turns one draw into seconds).
TEST(WorldRender, SamplingChangedAfterUploadTakesEffectAtTheNextDraw) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(64, 64);
    auto checker = std::make_shared<gpu::ColorTexture>(2, 2, "checker");
    checker->SetPixel(0, 0, 255, 0, 0);
    checker->SetPixel(1, 1, 255, 0, 0);
    checker->SetPixel(1, 0, 0, 0, 255);
    checker->SetPixel(0, 1, 0, 0, 255);
    checker->filterMode = gpu::FilterMode::Bilinear;
    checker->anisoLevel = 8;
    h.LoadFixture([&](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        cam->transform()->SetPosition({0, 5, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});  // straight down at the plane
        auto material = std::make_shared<Material>();
        material->EnableKeyword("UNLIT");
        material->EnableKeyword("TEXTURED");
        material->SetTexture("_MainTex", checker);
        GameObject::Create("plane")->AddComponent<MeshRenderer>(Primitives::Plane(20, Color::White()), material);
    });
    ASSERT_TRUE(r.ok());
    // Pixels that hold both red and blue: blends between the texels.
    auto blended = [&] {
        h.Step();
        test::Frame f;
        EXPECT_TRUE(f.Read(*r));
        int n = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (f.At(x, y)[0] > 40 && f.At(x, y)[2] > 40) ++n;
        return n;
    };
    EXPECT_GT(blended(), 200) << "bilinear blends the checker across the view";
    checker->filterMode = gpu::FilterMode::Point;
    checker->anisoLevel = 1;
    EXPECT_EQ(blended(), 0) << "point sampling shows each texel pure";
    GLfloat aniso = 0;
    glBindTexture(GL_TEXTURE_2D, checker->NativeHandle());
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &aniso);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(aniso, 1.0f);
}

TEST(WorldRender, BrokenShaderFileLogsOneLineNamingItAndDrawsTheFallback) {
    REQUIRE_GL();
    auto dir = std::filesystem::temp_directory_path() / ("nightshore_shader_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto path = dir / "Broken.glsl";
    std::ofstream(path) << "#ifdef VERTEX\nvoid main() { gl_Position = vec4(0.0) }\n#endif\n"
                           "#ifdef FRAGMENT\nout vec4 c; void main() { c = vec4(1.0); }\n#endif\n";
    auto material = std::make_shared<Material>(Shader::FromFile(path.string()));
    LitFixture fx(material);
    Frame first = fx.Draw();
    fx.Draw();

    int errors = 0;
    for (auto& line : fx.h.problems())
        if (line.find("Broken.glsl") != std::string::npos) {
            ++errors;
            EXPECT_NE(line.find("vertex"), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << "one line: " << line;
        }
    EXPECT_EQ(errors, 1) << "one error, not one per frame";
    // The box is drawn in the fallback's magenta; the rest of the scene is drawn as usual.
    Vector3 p = Camera::main()->WorldToScreenPoint({0, 1, -1});
    const uint8_t* px = first.At(int(p.x), int(p.y));
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    EXPECT_EQ(px[2], 255);
    EXPECT_GT(first.MeanBrightness(0, 0, W, 10), 20.0) << "the ground still draws";

    auto missing = Shader::Find("NoSuchShaderAnywhere");
    EXPECT_FALSE(missing->loaded());
    EXPECT_TRUE(fx.h.Logged("NoSuchShaderAnywhere.glsl"));
    std::filesystem::remove_all(dir);
}

// Mesh draws that follow one of the same material set only their placement. The fixture draws
// boxes of two materials that alternate in the scene (one tinted, one textured, so a stale colour
// or texture would show) and see-through panes in the blended pass: the frame must be the one
// every draw set up in full gives, bit for bit, with fewer set-ups.
TEST(WorldRender, DrawsOfOneMaterialSetOnlyTheirPlacementWithTheSamePixels) {
    REQUIRE_GL();
    LitFixture fx;
    auto tinted = std::make_shared<Material>(nullptr, "tinted");
    tinted->SetColor("_Color", Color(0.3f, 0.9f, 0.4f));
    auto checker = std::make_shared<gpu::ColorTexture>(2, 2);
    checker->SetPixels({255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255});
    auto textured = std::make_shared<Material>(nullptr, "textured");
    textured->EnableKeyword("TEXTURED");
    textured->SetTexture("_MainTex", checker);
    auto glass = std::make_shared<Material>(nullptr, "glass");
    glass->transparent = true;
    glass->SetColor("_Color", Color(0.2f, 0.4f, 1, 0.5f));
    for (int i = 0; i < 6; ++i) {
        GameObject* g = GameObject::Create("box");
        g->transform()->SetPosition({-5.0f + 2 * float(i), 0.6f + 0.4f * float(i % 2), 2.0f + float(i % 3)});
        g->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}, Color::White()), i % 3 == 2 ? textured : tinted);
        GameObject* pane = GameObject::Create("pane");
        pane->transform()->SetPosition({-4.0f + 2 * float(i), 1.5f, -1});
        pane->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 0.1f}, Color::White()), glass);
    }
    std::vector<uint8_t> frames[2];
    SceneRenderer::DrawStats stats[2];
    for (bool keep : {false, true}) {
        test::StaticGuard guard(SceneRenderer::keepMaterialState, keep);
        frames[keep] = fx.Draw().rgba;
        stats[keep] = fx.renderer->LastFrameDraws();
    }
    EXPECT_TRUE(frames[0] == frames[1]);
    EXPECT_EQ(stats[0].draws, stats[1].draws);
    EXPECT_EQ(stats[0].materialStates, stats[0].draws);
    EXPECT_LT(stats[1].materialStates, stats[1].draws);
}
