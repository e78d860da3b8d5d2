#include <gtest/gtest.h>

#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/RayManager.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using game::RayManager;

namespace {

GameObject* MakeImage(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent->transform());
    g->AddComponent<RectTransform>()->Place({0, 0}, pos, size);
    g->AddComponent<Image>();
    return g;
}

// A control in the lower-left corner with a badge stacked on it, a camera looking at a box.
void BuildFixture(Scene&) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    MakeImage("control", canvas, {0, 0}, {300, 300});
    MakeImage("badge", canvas, {100, 100}, {100, 100});
    GameObject* eye = GameObject::Create("eye");
    auto* camera = eye->AddComponent<Camera>();
    GameObject* box = GameObject::Create("box");
    box->transform()->SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>()->size = {4, 4, 1};
    GameObject::Create("RayManager")->AddComponent<RayManager>()->gameCamera = camera;
}

}  // namespace

TEST(RayManagerPointer, NoTouchMeansNoUiWhateverTheMouseDoes) {
    test::SceneHarness h;
    h.LoadFixture(BuildFixture);
    Input::FeedMousePosition({150, 150});
    Input::FeedMouseButton(0, true);
    h.Step();
    EXPECT_FALSE(RayManager::IsPointerOverUIObject());
    EXPECT_FALSE(RayManager::IsPointerOverUIObject(0));
    EXPECT_EQ(RayManager::GetOnClickUIObj(), nullptr);
}

TEST(RayManagerPointer, EachTouchIsAskedByItsFingerAndTheTopmostControlIsFound) {
    test::SceneHarness h;
    h.LoadFixture(BuildFixture);
    h.TouchDown(7, {1000, 500});  // the world
    h.TouchDown(3, {50, 50});     // the control only
    h.Step();
    EXPECT_TRUE(RayManager::IsPointerOverUIObject());
    EXPECT_FALSE(RayManager::IsPointerOverUIObject(0));
    EXPECT_TRUE(RayManager::IsPointerOverUIObject(1));
    // The pointer is the first touch, on the world: nothing under it.
    EXPECT_EQ(RayManager::GetOnClickUIObj(), nullptr);
    h.TouchUp(7, {1000, 500});
    h.Step(2);
    h.TouchMove(3, {150, 150});  // over the badge stacked on the control
    h.Step();
    ASSERT_NE(RayManager::GetOnClickUIObj(), nullptr);
    EXPECT_EQ(RayManager::GetOnClickUIObj()->name, "badge");
}

TEST(RayManagerRays, TheGameCameraRayGoesThroughThePointer) {
    test::SceneHarness h;
    h.LoadFixture(BuildFixture);
    h.TouchDown(1, {960, 540});  // screen centre
    h.Step();
    RaycastHit hit;
    ASSERT_TRUE(RayManager::GameCameraRay(hit));
    EXPECT_EQ(hit.gameObject()->name, "box");
    EXPECT_NEAR(hit.distance, 9.5f - 0.1f, 1e-3f);  // from the near plane
    h.TouchMove(1, {1900, 540});                    // far right: past the box's edge
    h.Step();
    EXPECT_FALSE(RayManager::GameCameraRay(hit));
    EXPECT_FALSE(RayManager::UICameraRay(hit));  // none configured: one error line, no hit
    EXPECT_TRUE(h.Logged("no UI camera"));
}
