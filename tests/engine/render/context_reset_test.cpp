// A lost GL context, forced in-process as a phone's system does it to an app in the background:
// the headless context is destroyed and a new, empty one made. Everything the engine drew before is
// drawn the same from what it still holds, and nothing of the new context is deleted by an object
// of the old one.
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/gpu/ColorTexture.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/ContextReset.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedDraws.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::gpu::ContextReset;
using engine::gpu::GlContext;
using engine::test::Frame;

namespace {

constexpr int W = 256, H = 160;

// Each copy at its own placement (rows 0..2 of its matrix in attributes 4..6), in its mesh's colours.
constexpr const char* PLACED_SHADER = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 4) in vec4 a_Row0;
layout(location = 5) in vec4 a_Row1;
layout(location = 6) in vec4 a_Row2;
uniform mat4 u_MatrixVP;
out vec4 v_Color;
void main() {
    vec4 p = vec4(a_Position, 1.0);
    gl_Position = u_MatrixVP * vec4(dot(a_Row0, p), dot(a_Row1, p), dot(a_Row2, p), 1.0);
    v_Color = a_Color;
}
#endif
#ifdef FRAGMENT
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = v_Color; }
#endif
)";

struct TimeScaleZero {
    TimeScaleZero() { Time::SetTimeScale(0); }
    ~TimeScaleZero() { Time::SetTimeScale(1); }
};

// Largest difference of any channel between two frames of one size, and the share of pixels that
// differ by more than `tolerance`.
struct Difference {
    int largest = 0;
    double share = 0;
};
Difference Compare(const Frame& a, const Frame& b, int tolerance) {
    Difference d;
    size_t over = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        d.largest = std::max(d.largest, worst);
        over += worst > tolerance ? 1 : 0;
    }
    d.share = a.rgba.empty() ? 0 : double(over) / double(a.rgba.size() / 4);
    return d;
}

// A square mesh of one unit lying on the ground (y = 0.01), seen from the camera straight above.
GameObject* Tile(const char* name, Vector3 at, std::shared_ptr<Material> material) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at + Vector3(0, 0.01f, 0));
    g->AddComponent<MeshRenderer>(Primitives::Plane(3), std::move(material));
    return g;
}

}  // namespace

// The listeners hear a replacement in two rounds, forget before restore, each in the order they
// subscribed; a hook dropped by an earlier listener is not called.
TEST(ContextReset, ForgetListenersRunBeforeRestoreListenersAndDroppedHooksAreNotCalled) {
    REQUIRE_GL();
    std::vector<std::string> heard;
    ContextReset::Hook late;
    ContextReset::Hook restoreA = ContextReset::Subscribe(ContextReset::Phase::Restore, [&] {
        heard.push_back("restore A");
        late.Reset();
    });
    ContextReset::Hook forget = ContextReset::Subscribe(ContextReset::Phase::Forget, [&] {
        heard.push_back("forget");
        EXPECT_TRUE(GlContext::IsCurrent()) << "listeners run with the new context current";
    });
    late = ContextReset::Subscribe(ContextReset::Phase::Restore, [&] { heard.push_back("restore late"); });
    const uint64_t before = GlContext::Generation();
    ASSERT_TRUE(GlContext::ReplaceHeadless());
    EXPECT_GT(GlContext::Generation(), before);
    EXPECT_EQ(heard, (std::vector<std::string>{"forget", "restore A"}));

    heard.clear();
    restoreA.Reset();
    forget.Reset();
    ASSERT_TRUE(GlContext::ReplaceHeadless());
    EXPECT_TRUE(heard.empty()) << "unsubscribed hooks are not called";
}

// A fresh context hands out the same numbers again, so an object of the lost context must not
// delete by its old name: that would delete another object's texture, buffer or program.
TEST(ContextReset, ObjectsOfTheLostContextDeleteNothingOfTheNewOne) {
    REQUIRE_GL();
    auto old = std::make_shared<gpu::ColorTexture>(4, 4, "old");
    auto oldBuffer = std::make_shared<gpu::ComputeBuffer>(4, 4);
    const uint32_t oldName = old->PrepareForGpu();
    ASSERT_NE(oldName, 0u);
    ASSERT_TRUE(GlContext::ReplaceHeadless());
    EXPECT_FALSE(old->HandleIsLive());

    std::vector<std::shared_ptr<gpu::ColorTexture>> fresh;
    std::vector<GLuint> buffers(8);
    glGenBuffers(GLsizei(buffers.size()), buffers.data());
    for (GLuint b : buffers) {
        glBindBuffer(GL_ARRAY_BUFFER, b);  // a name becomes an object when first bound
        glBufferData(GL_ARRAY_BUFFER, 16, nullptr, GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (int i = 0; i < 8; ++i) {
        fresh.push_back(std::make_shared<gpu::ColorTexture>(4, 4, "fresh"));
        fresh.back()->PrepareForGpu();
    }
    old.reset();
    oldBuffer.reset();
    gpu::GpuGarbage::Instance().Collect();
    for (auto& t : fresh) EXPECT_TRUE(glIsTexture(t->NativeHandle())) << "texture " << t->NativeHandle();
    for (GLuint b : buffers) EXPECT_TRUE(glIsBuffer(b)) << "buffer " << b;
    glDeleteBuffers(GLsizei(buffers.size()), buffers.data());
}

// Meshes (plain and instanced), a colour texture, a render texture a compute kernel paints (again,
// from a restore hook), the sky, particles, and the UI's sprite and font atlas: the frame after the
// replacement is the frame before it.
TEST(ContextReset, TheFrameAfterALostContextIsTheFrameBefore) {
    REQUIRE_GL();
    test::SceneHarness h;  // (it sets the time scale back to 1: the next line comes after it)
    TimeScaleZero still;   // particles and everything else hold their state between the two frames
    test::ScopedRenderer renderer(W, H);
    ASSERT_TRUE(renderer.ok());

    auto pattern = std::make_shared<gpu::RenderTexture>(32, 32, 0, gpu::RenderTextureFormat::ARGBFloat);
    pattern->enableRandomWrite = true;
    auto unhooked = std::make_shared<gpu::RenderTexture>(8, 8, 0, gpu::RenderTextureFormat::ARGBFloat);
    ASSERT_TRUE(unhooked->Fill(Color(1, 0, 0, 1)));
    auto program = gpu::ComputeShader::Load("tests/engine/gpu/data/Pattern.comp");
    ASSERT_TRUE(program);
    const int paint = program->FindKernel("Paint");
    ASSERT_GE(paint, 0);
    int painted = 0;
    auto paintPattern = [&] {
        program->SetTexture(paint, gpu::ShaderGlobals::PropertyToID("Result"), pattern);
        program->Dispatch(paint, 4, 4, 1);
        ++painted;
    };
    paintPattern();
    ContextReset::Hook repaint = ContextReset::Subscribe(ContextReset::Phase::Restore, paintPattern);

    h.LoadFixture([&](Scene& scene) {
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 9, 0});
        cam->transform()->SetEulerAngles({90, 0, 0});
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        GameObject::Create("ground")->AddComponent<MeshRenderer>(Primitives::Plane(40, Color(0.5f, 0.5f, 0.5f)),
                                                                 nullptr);
        GameObject* box = GameObject::Create("box");
        box->transform()->SetPosition({0, 0.5f, 0});
        box->AddComponent<MeshRenderer>(Primitives::Box({1, 1, 1}, Color(0.8f, 0.3f, 0.2f)), nullptr);

        auto checker = std::make_shared<gpu::ColorTexture>(4, 4, "checker");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                (x + y) % 2 ? checker->SetPixel(x, y, 20, 20, 200) : checker->SetPixel(x, y, 230, 230, 230);
        checker->filterMode = gpu::FilterMode::Point;
        auto textured = std::make_shared<Material>(nullptr, "checker");
        textured->EnableKeyword("TEXTURED");
        textured->EnableKeyword("UNLIT");
        textured->SetTexture("_MainTex", checker);
        Tile("checker", {-3.5f, 0, 0}, textured);
        auto computed = std::make_shared<Material>(nullptr, "computed");
        computed->EnableKeyword("TEXTURED");
        computed->EnableKeyword("UNLIT");
        computed->SetTexture("_MainTex", pattern);
        Tile("computed", {3.5f, 0, 0}, computed);

        InstancedBatch& batch = scene.System<InstancedDraws>().AddBatch();
        batch.material = std::make_shared<Material>(Shader::FromSource("Placed", PLACED_SHADER), "placed");
        batch.mesh = Primitives::Box({0.4f, 0.4f, 0.4f}, Color(0.2f, 0.7f, 0.3f));
        for (int i = 0; i < 5; ++i)
            batch.Add(Matrix4x4::TRS({float(i) * 1.2f - 2.4f, 0.2f, -2.5f}, Quaternion::Identity(), {1, 1, 1}), {});
        batch.boundsCenter = {0, 0.2f, -2.5f};
        batch.boundsRadius = 4;

        GameObject* sparks = GameObject::Create("sparks");
        sparks->transform()->SetPosition({0, 1, 2.5f});
        ParticleSystem* ps = sparks->AddComponent<ParticleSystem>();
        ps->burstCount = 12;
        ps->looping = true;

        GameObject* canvas = GameObject::Create("canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>()->referenceResolution = {float(W), float(H)};
        GameObject* label = GameObject::Create("label", canvas->transform());
        label->AddComponent<RectTransform>()->Place({0, 0}, {10, 120}, {160, 32});
        label->AddComponent<Text>("Nightshore", 28);
        GameObject* icon = GameObject::Create("icon", canvas->transform());
        icon->AddComponent<RectTransform>()->Place({0, 0}, {200, 110}, {40, 40});
        std::vector<uint8_t> px = {255, 140, 0, 255, 40, 40, 40, 255, 40, 40, 40, 255, 255, 140, 0, 255};
        icon->AddComponent<Image>()->sprite = Sprite::Create("icon", 2, 2, px);
    });
    h.Step();
    Frame before;
    ASSERT_TRUE(before.Read(*renderer));

    ASSERT_TRUE(GlContext::ReplaceHeadless());
    EXPECT_EQ(painted, 2) << "the restore hook painted the render texture again";
    EXPECT_FALSE(unhooked->IsCreated()) << "a render texture nobody refills is not made again by itself";
    h.Step();
    Frame after;
    ASSERT_TRUE(after.Read(*renderer));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) renderer->SavePng(std::string(dir) + "/reset.png");

    // What the frame holds: the checker, the four painted bands, the label and the icon on the grey
    // ground, so a frame of fallback magenta or of missing textures could not pass for the same.
    const uint8_t* ground = after.At(W / 2, 10);
    EXPECT_GT(after.ShareDifferentFrom(58, 62, 90, 98, ground), 0.9) << "the checker tile";
    EXPECT_GT(after.ShareDifferentFrom(160, 62, 204, 98, ground), 0.9) << "the painted tile";
    const uint8_t* red = after.At(164, 80);
    const uint8_t* yellow = after.At(200, 80);
    EXPECT_TRUE(red[0] > 200 && red[1] < 80 && red[2] < 80) << int(red[0]) << " " << int(red[1]) << " " << int(red[2]);
    EXPECT_TRUE(yellow[0] > 200 && yellow[1] > 200 && yellow[2] < 80);
    EXPECT_GT(after.ShareDifferentFrom(20, 125, 150, 150, ground), 0.1) << "the label's glyphs";
    EXPECT_GT(after.ShareDifferentFrom(202, 112, 238, 148, ground), 0.9) << "the icon";
    const Difference d = Compare(before, after, 2);
    EXPECT_LE(d.largest, 2) << "largest channel difference";
    EXPECT_EQ(d.share, 0.0);
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
