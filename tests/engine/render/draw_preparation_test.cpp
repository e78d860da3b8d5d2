/*
 * Checks that App::PrepareDrawing, run as a load step, does the compiling and uploading that the
 * first frames would otherwise do, and that it leaves the picture alone. The fixture builds one
 * scene with or without that step, and its constructor runs the whole load, so a test can look at
 * the meshes and the program count before it steps a frame. One test compares program counts
 * across day and night frames; the other compares pictures byte for byte.
 */
#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

namespace {

constexpr int W = 160, H = 90;

// A day scene with each kind of draw: a box (default material), a see-through pane (a Lit variant),
// sparks, and a canvas with a panel and a line of text. With `prepare`, its load readies the drawing.
struct PreparedFixture {
    test::SceneHarness h;
    test::ScopedRenderer renderer{W, H};
    // Kept so that a test can ask the very Mesh objects the renderers were given whether they are
    // uploaded.
    std::shared_ptr<Mesh> box, pane;
    Ref<GameObject> sun;

    explicit PreparedFixture(bool prepare) {
        h.LoadFixture([&](Scene& scene) {
            GameObject* cam = GameObject::Create("camera");
            cam->tag = "MainCamera";
            cam->AddComponent<Camera>();
            cam->transform()->SetPosition({0, 2, -8});
            cam->transform()->SetEulerAngles({10, 0, 0});
            GameObject* s = GameObject::Create("sun");
            s->transform()->SetEulerAngles({50, -30, 0});
            s->AddComponent<Light>();
            sun = s;
            box = Primitives::Box({2, 2, 2}, Color(0.8f, 0.3f, 0.2f));
            GameObject::Create("box")->AddComponent<MeshRenderer>(box, nullptr);
            auto glass = std::make_shared<Material>(Shader::Find("Lit"), "glass");
            glass->transparent = true;
            // Set while the scene is built, before the load step runs, so the preparation meets
            // the same variant that the frames will draw.
            glass->EnableKeyword("SMOOTH");
            pane = Primitives::Box({3, 2, 0.1f}, Color(0.4f, 0.6f, 0.9f, 0.5f));
            GameObject* p = GameObject::Create("pane");
            p->transform()->SetPosition({1, 1, -2});
            p->AddComponent<MeshRenderer>(pane, glass);
            auto* sparks = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
            sparks->blend = ParticleBlend::Additive;
            GameObject* canvas = GameObject::Create("canvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>()->referenceResolution = {W, H};
            GameObject* panel = GameObject::Create("panel", canvas->transform());
            panel->AddComponent<RectTransform>()->Place({0, 0}, {4, 4}, {60, 20});
            panel->AddComponent<Image>()->color = Color(0, 0, 0, 0.6f);
            GameObject* label = GameObject::Create("label", canvas->transform());
            label->AddComponent<RectTransform>()->Place({0, 0}, {4, 4}, {60, 20});
            label->AddComponent<Text>()->text = "Day 1";
            if (prepare) scene.AddLoadStep("readying", [&scene] { App::PrepareDrawing(scene); });
        });
    }
};

}  // namespace

TEST(DrawPreparation, TheLoadCompilesAndUploadsWhatPlayDrawsByDayAndNight) {
    REQUIRE_GL();
    PreparedFixture fx(true);
    // No frame has been stepped yet, so an upload seen here was done by the load.
    EXPECT_TRUE(fx.box->UploadedCurrent());
    EXPECT_TRUE(fx.pane->UploadedCurrent());
    // Taken after the load and before the first frame: a program built later raises the count and
    // fails the equalities below.
    const uint64_t built = Shader::ProgramsBuilt();
    fx.h.Step(2);
    EXPECT_EQ(Shader::ProgramsBuilt(), built) << "the first frames compiled a program the load did not";
    fx.sun->SetActive(false);  // night: the sky's other variants
    fx.h.Step();
    EXPECT_EQ(Shader::ProgramsBuilt(), built) << "nightfall compiled a program the load did not";
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(fx.h.problems().empty()) << fx.h.problems().front();
}

TEST(DrawPreparation, LeavesThePictureAndTheLastFrameAsTheyWere) {
    REQUIRE_GL();
    Frame plain, prepared;
    {
        // The block ends this fixture, with its harness and renderer, before the second one is
        // built; the pixels in plain outlive it.
        PreparedFixture fx(false);
        // The counterpart of the first test: without the step, the load leaves the box not
        // uploaded.
        EXPECT_FALSE(fx.box->UploadedCurrent());
        fx.h.Step(2);
        ASSERT_TRUE(plain.Read(*fx.renderer));
    }
    PreparedFixture fx(true);
    // As many steps as the plain run took, since the two pictures must show the same moment to
    // match in each byte.
    fx.h.Step(2);
    ASSERT_TRUE(prepared.Read(*fx.renderer));
    EXPECT_EQ(prepared.rgba, plain.rgba) << "the preparation left state behind that changed the frame";
    // A load step runs after the frame has been drawn (a loading screen's): the frame stays.
    App::PrepareDrawing(fx.h.scene());
    // Read again with no step in between, so a difference could come only from the preparation
    // touching the finished picture.
    Frame after;
    ASSERT_TRUE(after.Read(*fx.renderer));
    EXPECT_EQ(after.rgba, prepared.rgba);
    EXPECT_TRUE(fx.h.problems().empty()) << fx.h.problems().front();
}
