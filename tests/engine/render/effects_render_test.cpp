/*
 * Draws small effects in front of a wall and judges them by pixels: an item in hand, an additive
 * burst and a decal. The fixture loads the scene, then hands its renderer to App, and each Draw
 * steps the harness and reads the picture back. Tests first take a picture without the effect and
 * compare later ones with it, so limits are relative to the bare wall. The last test draws nothing
 * and checks the particle system's counts, storage and clock through the harness alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Decal.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

namespace {

constexpr int W = 160, H = 120;

// The fixture has no Light, so the brightness and redness the tests measure rest on the colour
// given here.
std::shared_ptr<Material> Unlit(Color c) {
    auto m = std::make_shared<Material>(nullptr, "unlit");
    m->EnableKeyword("UNLIT");
    m->SetMainColor(c);
    return m;
}

// A camera at the origin looking along +Z at a dark grey wall 0.3 units away (what a player pressed
// against a wall sees), with a "Hand" holder under the camera.
struct EffectsFixture {
    test::SceneHarness h;
    SceneRenderer renderer;
    Ref<Camera> camera;
    Ref<Transform> hand;
    Ref<GameObject> wall;

    EffectsFixture() {
        h.LoadFixture([&](Scene&) {
            GameObject* cam = GameObject::Create("camera");
            auto* c = cam->AddComponent<Camera>();
            c->backgroundColor = Color(0.02f, 0.02f, 0.03f);
            camera = c;
            hand = GameObject::Create("Hand", cam->transform())->transform();
            GameObject* w = GameObject::Create("wall");
            // The box is 0.1 thick, so a centre at 0.35 puts its near face at 0.3 and its far face
            // at 0.4.
            w->transform()->SetPosition({0, 0, 0.3f + 0.05f});
            w->AddComponent<MeshRenderer>(Primitives::Box({20, 20, 0.1f}), Unlit(Color(0.3f, 0.3f, 0.3f)));
            wall = w;
        });
        renderer.Initialize(nullptr, W, H);
        App::SetFrameRenderer(&renderer);
    }
    // App lets go of the renderer before it is shut down, so it is not left holding a pointer to a
    // dead one. The members, harness included, are still alive while this body runs.
    ~EffectsFixture() {
        App::SetFrameRenderer(nullptr);
        renderer.Shutdown();
    }
    Frame Draw(int frames = 1) {
        h.Step(frames);
        // One counter for the whole process, not for each fixture, so pictures from different
        // tests get different numbers. It advances only when the directory is set.
        static int shot = 0;
        if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR"))
            renderer.SavePng(std::string(dir) + "/effects_" + std::to_string(shot++) + ".png");
        Frame f;
        EXPECT_TRUE(f.Read(renderer));
        return f;
    }
    // Columns across the middle row whose red channel is strong: the width of a red object, pixels.
    static int RedWidth(const Frame& f) {
        int n = 0;
        for (int x = 0; x < W; ++x) {
            const uint8_t* p = f.At(x, H / 2);
            // As plain bytes the gun's (0.9, 0.1, 0.1) is about (230, 26, 26) and passes, while
            // the wall's 0.3 is about 77 in each channel and fails the red limit.
            if (p[0] > 150 && p[1] < 80) ++n;
        }
        return n;
    }
};

}  // namespace

TEST(EffectsRender, ItemInHandIsDrawnOverAWallItPokesIntoAndKeepsItsSizeWhenTheViewNarrows) {
    REQUIRE_GL();
    EffectsFixture fx;
    GameObject* gun = GameObject::Create("gun", fx.hand.Get());
    // The gun is 0.5 long, so it spans 0.35 to 0.85: even its near end lies 0.05 behind the wall's
    // face, and an ordinary depth test hides all of it.
    gun->transform()->SetLocalPosition({0, 0, 0.6f});  // its middle is beyond the wall
    gun->AddComponent<MeshRenderer>(Primitives::Box({0.1f, 0.1f, 0.5f}), Unlit(Color(0.9f, 0.1f, 0.1f)));

    Frame world = fx.Draw();
    EXPECT_EQ(EffectsFixture::RedWidth(world), 0) << "without the pass the wall hides the gun";

    fx.camera->firstPersonRoot = fx.hand.Get();
    Frame wide = fx.Draw();
    int wideWidth = EffectsFixture::RedWidth(wide);
    // Also guards the comparison below, which would hold for 0 and 0 if the gun were not drawn at
    // all.
    EXPECT_GT(wideWidth, 5);

    fx.camera->fieldOfView = 40;  // aiming narrows the world's view only
    Frame narrow = fx.Draw();
    // Drawn with the world's narrower view, the gun would come out wider than before.
    EXPECT_EQ(EffectsFixture::RedWidth(narrow), wideWidth);
}

TEST(EffectsRender, AdditiveBurstBrightensAndDecalDarkensTheWallThenBothAreGone) {
    REQUIRE_GL();
    EffectsFixture fx;
    Frame plain = fx.Draw();
    double wallMean = plain.MeanBrightness(W / 2 - 5, H / 2 - 5, W / 2 + 5, H / 2 + 5);

    GameObject* flash = GameObject::Create("flash");
    // Inactive while it is set up, because the burst comes at activation and must already have the
    // values below.
    flash->SetActive(false);
    flash->transform()->SetPosition({0, 0, 0.25f});
    auto* ps = flash->AddComponent<ParticleSystem>();
    ps->blend = ParticleBlend::Additive;
    // No speed, and equal ends in the size and lifetime ranges, keep the burst in the middle of
    // the view and its result free of chance.
    ps->startSpeed = {0, 0};
    ps->startSize = {0.08f, 0.08f};
    ps->startLifetime = {0.2f, 0.2f};
    ps->startColor = Color(1, 0.8f, 0.3f, 1);
    flash->SetActive(true);
    Frame lit = fx.Draw();
    EXPECT_GT(lit.MeanBrightness(W / 2 - 5, H / 2 - 5, W / 2 + 5, H / 2 + 5), wallMean + 60);

    GameObject* hole = GameObject::Create("hole");
    hole->transform()->SetPosition({0.05f, 0, 0.3f});
    auto* decal = hole->AddComponent<Decal>();
    // Points back at the camera, out of the wall's near face, on which the hole lies.
    decal->normal = {0, 0, -1};
    decal->size = 0.06f;
    Frame marked = fx.Draw(20);  // the flash has died; the hole is in its first third of a second
    EXPECT_EQ(ps->ParticleCount(), 0);
    // The hole sits right of centre (0.05 units at 0.3 distance): darker than the bare wall there.
    int holeX = W / 2 + int(0.05f / 0.3f / 0.577f * H / 2);
    EXPECT_LT(marked.MeanBrightness(holeX - 2, H / 2 - 2, holeX + 2, H / 2 + 2), wallMean - 25);
    // A patch left of the centre, away from both effects, must still match the bare wall, so the
    // darkening is local.
    EXPECT_NEAR(marked.MeanBrightness(W / 2 - 20, H / 2 + 20, W / 2 - 10, H / 2 + 30), wallMean, 2);

    Frame faded = fx.Draw(60);  // past its second
    EXPECT_NEAR(faded.MeanBrightness(holeX - 2, H / 2 - 2, holeX + 2, H / 2 + 2), wallMean, 2);
}

TEST(ParticleSystem, BurstAndRateStayWithinTheirFixedArrayAndFreezeAtTimeScaleZero) {
    test::SceneHarness h;
    Ref<ParticleSystem> ps;
    h.LoadFixture([&](Scene&) {
        GameObject* g = GameObject::Create("dust");
        auto* p = g->AddComponent<ParticleSystem>();
        p->maxParticles = 20;
        p->burstCount = 12;
        p->rateOverTime = 600;  // far more than the array holds
        p->duration = 0.5f;
        p->looping = true;
        p->startLifetime = {0.3f, 0.3f};
        p->gravity = 9.81f;
        ps = p;
    });
    EXPECT_EQ(ps->ParticleCount(), 12);  // the burst, at activation
    // Room for maxParticles is there from the start; the same capacity after the run shows the
    // array was not grown.
    size_t capacity = ps->particles().capacity();
    EXPECT_EQ(capacity, 20u);
    h.Step(120);
    EXPECT_LE(ps->ParticleCount(), 20);
    EXPECT_EQ(ps->particles().capacity(), capacity) << "steady emission must not reallocate";
    // More than five times what the array holds, so slots of dead particles must have been used
    // again.
    EXPECT_GT(ps->EmittedTotal(), 100);

    Time::SetTimeScale(0);
    int frozenCount = ps->ParticleCount();
    // A copy, not a reference, so it keeps the old height. With gravity on, a clock still running
    // would change y.
    Vector3 before = ps->particles()[0].position;
    h.Step(30);
    EXPECT_EQ(ps->ParticleCount(), frozenCount);
    EXPECT_EQ(ps->particles()[0].position.y, before.y);
    // The scale belongs to Time, not to this harness, and the particles below can only age out
    // once it runs again.
    Time::SetTimeScale(1);

    ps->Stop();
    h.Step(20);  // every particle outlives its 0.3 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}
