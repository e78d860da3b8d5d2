#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/VertexAnimationBaker.h"
#include "engine/anim/VertexAnimationSystem.h"
#include "engine/anim/VertexAnimator.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/MathAsserts.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// A bar of two bones standing on the origin: the lower half (bone 0) from y 0 to 1, the upper
// half (bone 1) from 1 to 2, jointed at y = 1. Clip 0 ("bend") turns the upper half forward over
// one second, to 90 degrees at the end; clip 1 ("sway") loops the whole bar about its feet.
struct Bar {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("bar");
    std::vector<int> bones;
    Rig rig;
    std::vector<ClipRecipe> clips;

    Bar() {
        std::vector<Vector3> v;
        for (int level = 0; level <= 2; ++level)
            for (float x : {-0.1f, 0.1f}) {
                v.push_back({x, float(level), 0});
                bones.push_back(level == 2 ? 1 : 0);
            }
        mesh->SetVertices(v);
        mesh->SetTriangles({0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
        rig.Add("lower", -1, {0, 0, 0});
        rig.Add("upper", 0, {0, 1, 0});
        clips.push_back(
            {"bend", 1.0f, 10, false, [](float t, RigPose& p) { p.bones[1] = Quaternion::Euler(90 * t, 0, 0); }});
        clips.push_back({"sway", 0.5f, 10, true, [](float t, RigPose& p) {
                             p.rootRotation = Quaternion::Euler(0, 0, 20 * std::sin(t / 0.5f * 6.2831853f));
                         }});
    }
    std::shared_ptr<VertexAnimationSet> Bake() const {
        return VertexAnimationBaker::Bake("bar", mesh, bones, rig, clips);
    }
};

Vector3 At(const VertexAnimationSet& set, int vertex, int row) {
    Vector4 p = set.frames->Get(vertex, row);
    return {p.x, p.y, p.z};
}

}  // namespace

TEST(VertexAnimation, BakesEachBoneTurnedAboutItsJointWithItsParent) {
    test::SceneHarness h;
    auto set = Bar().Bake();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->clipCount(), 2);
    // A held clip keeps its end pose as an extra frame; a loop does not repeat its first.
    EXPECT_EQ(set->clips[0].frameCount, 11);
    EXPECT_EQ(set->clips[1].frameCount, 5);
    EXPECT_EQ(set->clips[1].firstFrame, 11);
    EXPECT_EQ(set->frames->width(), 6);
    EXPECT_EQ(set->frames->height(), 16);
    // Frame 0 is the bind pose; the last frame of "bend" has the top pointing forward (+Z) from the
    // joint, the lower half unmoved.
    test::ExpectNear(At(*set, 4, 0), Vector3(-0.1f, 2, 0), 1e-5f);
    test::ExpectNear(At(*set, 4, 10), Vector3(-0.1f, 1, 1), 1e-5f);
    test::ExpectNear(At(*set, 2, 10), Vector3(-0.1f, 1, 0), 1e-5f);
    // The root's turn carries the child with it.
    float swayDegrees = 20 * std::sin(0.2f * 6.2831853f);  // its second frame, 0.1 s of 0.5
    test::ExpectNear(At(*set, 5, set->clips[1].firstFrame + 1),
                     Quaternion::Euler(0, 0, swayDegrees) * Vector3(0.1f, 2, 0));
    EXPECT_NEAR(set->radius, std::sqrt(0.01f + 4), 1e-4f);
    EXPECT_TRUE(h.problems().empty());
}

TEST(VertexAnimation, RefusesAFigureItCannotPose) {
    test::SceneHarness h;
    Bar bar;
    bar.bones[3] = 7;
    EXPECT_FALSE(bar.Bake());
    EXPECT_TRUE(h.Logged("a vertex follows bone 7 of 2"));
    Bar shortList;
    shortList.bones.pop_back();
    EXPECT_FALSE(shortList.Bake());
    EXPECT_TRUE(h.Logged("5 bone indices for 6 vertices"));
}

TEST(VertexAnimation, SampleWrapsLoopsAndHoldsTheRest) {
    test::SceneHarness h;
    auto set = Bar().Bake();
    struct Case {
        int clip;
        float seconds;
        int a, b;
        float blend;
    } cases[] = {
        {0, 0.0f, 0, 1, 0},   {0, 0.25f, 2, 3, 0.5f},   {0, 1.0f, 10, 10, 0},     {0, 5.0f, 10, 10, 0},
        {1, 0.0f, 11, 12, 0}, {1, 0.45f, 15, 11, 0.5f}, {1, 0.55f, 11, 12, 0.5f},
    };
    for (const Case& c : cases) {
        VertexAnimationFrame f = set->Sample(c.clip, c.seconds);
        EXPECT_EQ(f.frameA, c.a) << "clip " << c.clip << " at " << c.seconds;
        EXPECT_EQ(f.frameB, c.b) << "clip " << c.clip << " at " << c.seconds;
        EXPECT_NEAR(f.blend, c.blend, 1e-4f) << "clip " << c.clip << " at " << c.seconds;
    }
}

TEST(VertexAnimation, PlayersRunInGameTimeFromTheirDefaultClipAndFillOneBatchPerSet) {
    test::SceneHarness h;
    auto bar = Bar().Bake(), other = Bar().Bake();
    Ref<VertexAnimator> a, b, c;
    Scene& scene = h.LoadFixture([&](Scene&) {
        a = GameObject::Create("a")->AddComponent<VertexAnimator>(bar, 1);
        b = GameObject::Create("b")->AddComponent<VertexAnimator>(bar, 1);
        c = GameObject::Create("c")->AddComponent<VertexAnimator>(other, 0);
    });
    h.Step(6);
    EXPECT_EQ(a->currentClip(), 1);
    EXPECT_NEAR(a->clipTime(), 0.1f, 1e-4f);
    auto& system = scene.System<VertexAnimationSystem>();
    ASSERT_TRUE(system.BatchOf(bar.get()) && system.BatchOf(other.get()));
    EXPECT_EQ(system.BatchOf(bar.get())->count(), 2);
    EXPECT_EQ(system.BatchOf(other.get())->count(), 1);

    a->Play(0);
    EXPECT_EQ(a->clipTime(), 0.0f) << "Play starts the clip from its first frame";
    Time::SetTimeScale(0);
    h.Step(3);
    Time::SetTimeScale(1);
    EXPECT_EQ(a->clipTime(), 0.0f) << "time stands still at time scale 0";
    a->Play(5);
    EXPECT_TRUE(h.Logged("clip 5 of 2"));
    EXPECT_EQ(a->currentClip(), 0) << "a bad index leaves the current clip playing";

    // Out of play: not drawn. Back in play: the default clip again, from its start.
    a->gameObject()->SetActive(false);
    h.Step();
    EXPECT_EQ(system.BatchOf(bar.get())->count(), 1);
    a->SetDefaultClip(0);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(a->currentClip(), 0);
    EXPECT_EQ(a->clipTime(), 0.0f);
    h.Step();
    EXPECT_EQ(system.BatchOf(bar.get())->count(), 2);
    // The batch's sphere holds every copy.
    b->transform()->SetPosition({30, 0, 0});
    h.Step();
    const InstancedBatch& batch = *system.BatchOf(bar.get());
    EXPECT_GE(batch.boundsRadius, 15 + bar->radius - 1e-3f);
    EXPECT_NEAR(batch.boundsCenter.x, 15, 1e-3f);
}

TEST(VertexAnimation, DrawsEveryCopyInOneCallWithTheFrameChosenOnTheGpu) {
    REQUIRE_GL();
    test::SceneHarness h;
    auto bar = Bar().Bake();
    bar->material->SetColor("_Color", Color(1, 1, 1, 1));
    bar->mesh->SetColors(std::vector<Color>(6, Color(1, 0.2f, 0.2f)));
    std::vector<Ref<VertexAnimator>> copies;
    Ref<Camera> camera;
    constexpr int W = 160, H = 90;
    h.LoadFixture([&](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color(0, 0, 0, 1);
        cam->transform()->SetPosition({0, 1, -6});
        for (int i = 0; i < 5; ++i) {
            GameObject* g = GameObject::Create("bar");
            g->transform()->SetPosition({float(i - 2) * 1.5f, 0, 0});
            g->transform()->SetLocalScale({3, 1, 1});
            copies.push_back(g->AddComponent<VertexAnimator>(bar, 0));
        }
    });
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(nullptr, W, H));
    App::SetFrameRenderer(&renderer);
    h.Step();
    test::Frame upright;
    ASSERT_TRUE(upright.Read(renderer));
    for (auto& c : copies) c->Play(0);
    h.RunSeconds(1.1f);  // "bend" held at its end: the upper halves point at the camera's far side
    test::Frame bent;
    ASSERT_TRUE(bent.Read(renderer));
    App::SetFrameRenderer(nullptr);
    renderer.Shutdown();

    const uint8_t black[3] = {0, 0, 0};
    // Each of the five copies shows, upright: red in five separate columns across the middle.
    int columnsWithRed = 0;
    for (int i = 0; i < 5; ++i) {
        int x = int(camera->WorldToScreenPoint({float(i - 2) * 1.5f, 1.5f, 0}).x);
        columnsWithRed += upright.ShareDifferentFrom(x - 2, H / 2, x + 2, H / 2 + 10, black) > 0.2;
    }
    EXPECT_EQ(columnsWithRed, 5);
    // Bent, the tops (y 1..2 from the ground) have turned away: less red above the camera's eye line.
    double above = upright.ShareDifferentFrom(0, H / 2 + 4, W, H, black),
           aboveBent = bent.ShareDifferentFrom(0, H / 2 + 4, W, H, black);
    EXPECT_LT(aboveBent, above * 0.6) << "upright " << above << ", bent " << aboveBent;
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
