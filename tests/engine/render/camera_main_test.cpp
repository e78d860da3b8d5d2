// Camera::main() picks the camera the world is drawn with from the cameras alive: only enabled ones
// on active objects of the active scene, the "MainCamera" tag before depth; a camera cloned,
// switched off or destroyed counts, or stops counting, at once.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

Camera* MakeCamera(const char* name, int depth, const char* tag = "Untagged", Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent);
    g->tag = tag;
    Camera* c = g->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

}  // namespace

TEST(CameraMain, TheTagComesBeforeDepthAndOnlyCamerasInPlayCount) {
    test::SceneHarness h;
    Ref<Camera> low, high, tagged, deep;
    Ref<GameObject> rig;
    h.LoadFixture([&](Scene&) {
        low = MakeCamera("low", -1);
        high = MakeCamera("high", 5);
        rig = GameObject::Create("rig");
        tagged = MakeCamera("tagged", 3, "MainCamera", rig->transform());
        deep = MakeCamera("deep", 9, "MainCamera");
    });
    h.Step();
    EXPECT_EQ(Camera::main(), tagged.Get()) << "tagged, lowest depth of the tagged";

    rig->SetActive(false);  // its parent switched off: the camera is out of play
    EXPECT_EQ(Camera::main(), deep.Get());
    deep->SetEnabled(false);
    EXPECT_EQ(Camera::main(), low.Get()) << "no tagged camera left: the lowest depth";
    rig->SetActive(true);
    EXPECT_EQ(Camera::main(), tagged.Get());

    Camera* copy = Instantiate(*tagged.Get());  // a clone is a camera like any other
    copy->depth = 1;
    EXPECT_EQ(Camera::main(), copy);
    Camera* equal = Instantiate(*copy);
    EXPECT_EQ(Camera::main(), copy) << "of equals, the first made";
    h.scene().DestroyImmediate(*copy->gameObject());
    EXPECT_EQ(Camera::main(), equal);
    h.scene().DestroyImmediate(*equal->gameObject());
    h.scene().DestroyImmediate(*tagged->gameObject());
    h.scene().DestroyImmediate(*low->gameObject());
    EXPECT_EQ(Camera::main(), high.Get());
    high->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(CameraMain, OnlyTheActiveScenesCamerasCountAndACameraGoesWithItsScene) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) { MakeCamera("here", 4); });
    h.Step();
    {
        Scene other("other");  // alive beside the active scene, with a camera that would win there
        Scene* current = Scene::Current();
        Scene::SetCurrent(&other);
        MakeCamera("elsewhere", -10, "MainCamera");
        Scene::SetCurrent(current);
        ASSERT_NE(Camera::main(), nullptr);
        EXPECT_EQ(Camera::main()->gameObject()->name, "here");
    }
    h.LoadFixture([](Scene&) { GameObject::Create("no camera"); }, "second");
    EXPECT_EQ(Camera::main(), nullptr) << "the first scene's camera went with it";
}
