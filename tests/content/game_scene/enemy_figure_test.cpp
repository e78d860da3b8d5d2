/*
 * Checks the enemy's baked vertex animation first as data, then as pixels. The data test reads the
 * clip table and the baked vertex positions directly, with nothing drawn. The drawing test puts
 * the run clip in a small night scene, lets the harness step with a renderer installed, and
 * measures brightness in the frame read back. It needs a GL context, and the frame has to be read
 * before the renderer shuts down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "content/game_scene/EnemyFigure.h"
#include "engine/anim/VertexAnimator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// Highest point of the figure in a baked row.
float TopOf(const VertexAnimationSet& set, int row) {
    // Each row holds one frame and each column one vertex, so the scan across a row covers the
    // whole figure; the start value lies far below any vertex.
    float top = -1e9f;
    for (int v = 0; v < set.frames->width(); ++v) top = std::max(top, set.frames->Get(v, row).y);
    return top;
}

}  // namespace

TEST(EnemyFigure, ClipsComeInTheEnemysOrderRunLoopsAndDeathEndsLyingDown) {
    test::SceneHarness h;
    auto set = content::EnemyAnimations();
    ASSERT_TRUE(set);
    // Fatal on a mismatch, because the checks below index the clips directly.
    ASSERT_EQ(set->clipCount(), 5);
    const char* names[] = {"idle", "walk", "run", "strike", "death"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(set->clips[size_t(i)].name, names[i]);
    EXPECT_TRUE(set->clips[content::ENEMY_CLIP_IDLE].loop);
    EXPECT_TRUE(set->clips[content::ENEMY_CLIP_RUN].loop);
    EXPECT_FALSE(set->clips[content::ENEMY_CLIP_STRIKE].loop);
    EXPECT_FALSE(set->clips[content::ENEMY_CLIP_DEATH].loop);
    EXPECT_NEAR(set->clips[content::ENEMY_CLIP_STRIKE].length(), 1.2f, 1e-4f);
    EXPECT_NEAR(set->clips[content::ENEMY_CLIP_DEATH].length(), 1.3f, 1e-4f);

    const auto& death = set->clips[content::ENEMY_CLIP_DEATH];
    // Clips share one set of rows, so the last frame is first plus count minus one: a clip
    // starting at row 10 with 4 frames ends at row 13.
    float standing = TopOf(*set, death.firstFrame), lying = TopOf(*set, death.firstFrame + death.frameCount - 1);
    EXPECT_GT(standing, 1.7f);
    EXPECT_LT(lying, 0.7f) << "the dead figure lies on the ground";
    EXPECT_GT(lying, 0.05f) << "and not under it";
    EXPECT_TRUE(h.problems().empty());
}

// At night, a figure 20 units away on grass under the moon must stand out from the ground behind it.
TEST(EnemyFigure, ReadableAtTwentyUnitsInTheDark) {
    REQUIRE_GL();
    // The thresholds below compare brightness, so the palette must not depend on what ran earlier
    // in the process.
    RenderSettings::ResetPalette();
    test::SceneHarness h;
    constexpr int W = 320, H = 180;
    Ref<Camera> camera;
    h.LoadFixture([&](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        camera = cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 1.7f, -20});
        GameObject* ground = GameObject::Create("ground");
        ground->AddComponent<MeshRenderer>(Primitives::Plane(400, Color(0.31f, 0.55f, 0.23f)), nullptr);
        GameObject* sun = GameObject::Create("sun");
        sun->transform()->SetEulerAngles({50, -30, 0});
        sun->AddComponent<Light>();
        sun->SetActive(false);  // night
        GameObject* enemy = GameObject::Create("enemy");
        enemy->transform()->SetEulerAngles({0, 180, 0});  // facing the camera
        enemy->AddComponent<VertexAnimator>(content::EnemyAnimations(), content::ENEMY_CLIP_RUN);
    });
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Initialize(nullptr, W, H));
    App::SetFrameRenderer(&renderer);
    h.Step(3);
    test::Frame f;
    ASSERT_TRUE(f.Read(renderer));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR"))
        renderer.SavePng(std::string(dir) + "/enemy_night.png");
    // The renderer is a local, so the app must let go of its pointer before it is shut down and
    // destroyed.
    App::SetFrameRenderer(nullptr);
    renderer.Shutdown();

    Vector3 feet = camera->WorldToScreenPoint({0, 0, 0}), head = camera->WorldToScreenPoint({0, 1.8f, 0});
    int x = int(feet.x), y0 = int(feet.y), y1 = int(head.y);
    ASSERT_GT(y1 - y0, 8) << "the figure is a dozen pixels tall at this size";
    // The figure's body against the ground beside it, at the same height on screen.
    double body = f.MeanBrightness(x - 1, y0 + (y1 - y0) / 3, x + 2, y1 - 1);
    // Same rows as the body sample, 12 to 20 pixels to the side. With feet at 80 and head at 95,
    // both start at row 85, above the lower legs.
    double beside = f.MeanBrightness(x + 12, y0 + (y1 - y0) / 3, x + 20, y1 - 1);
    EXPECT_GT(body, beside * 1.6) << "body " << body << ", ground beside " << beside;
    // Its eyes glow: the brightest pixel in the head is far brighter than the night ground.
    int brightest = 0;
    // The top quarter of the figure: for feet at 80 and head at 95, rows 91 to 95.
    for (int yy = y0 + (y1 - y0) * 3 / 4; yy <= y1; ++yy)
        for (int xx = x - 3; xx <= x + 3; ++xx) {
            // Only the red channel counts, so a pale pixel with strong red would pass too.
            const uint8_t* p = f.At(xx, yy);
            brightest = std::max(brightest, int(p[0]));
        }
    EXPECT_GT(brightest, 160) << "the eyes glow red";
    EXPECT_TRUE(h.problems().empty());
}
