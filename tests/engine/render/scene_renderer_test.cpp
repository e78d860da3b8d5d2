/*
 * Renders a scene of one camera and one ImGui window, then checks the frame read back: background
 * colour outside the window, other pixels inside it. The same renderer then saves a PNG to a
 * temporary file and to a path that must fail.
 */
#include <gtest/gtest.h>
#include <imgui.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

namespace {

// Draws one filled immediate-mode window at a known place.
class ImmediateBox final : public Component {
    ENGINE_COMPONENT(ImmediateBox)
protected:
    void OnGUI() override {
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::SetNextWindowSize(ImVec2(100, 60));
        // Without a title bar or scrollbars the window is one filled rectangle.
        ImGui::Begin("box", nullptr, ImGuiWindowFlags_NoDecoration);
        ImGui::Text("hi");
        ImGui::End();
    }
};

}  // namespace

TEST(SceneRenderer, ClearsToTheSkyAndDrawsTheImmediatePassIntoAPng) {
    REQUIRE_GL();
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {
        GameObject::Create("camera")->AddComponent<Camera>()->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
        GameObject::Create("gui")->AddComponent<ImmediateBox>();
    });
    test::ScopedRenderer r(160, 90);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(Screen::width(), 160);
    h.Step(2);

    Frame f;
    ASSERT_TRUE(f.Read(*r));
    ASSERT_EQ(f.width, 160);
    ASSERT_EQ(f.height, 90);
    const uint8_t* corner = f.At(150, 5);  // outside the window: sky
    // The background's 0.2, 0.4 and 0.6 times 255 give 51, 102 and 153; the tolerance of 2 absorbs
    // rounding.
    EXPECT_NEAR(corner[0], 51, 2);
    EXPECT_NEAR(corner[1], 102, 2);
    EXPECT_NEAR(corner[2], 153, 2);
    // The immediate window covers (10..110, 10..70) from the top, i.e. y 20..80 from the bottom.
    const uint8_t sky[3] = {51, 102, 153};
    // The sampled area starts 5 pixels inside each window edge, so the border doesn't count.
    EXPECT_GT(f.ShareDifferentFrom(15, 25, 105, 75, sky), 0.9);

    // The process id keeps test processes running at once from sharing a file.
    auto path =
        std::filesystem::temp_directory_path() / ("nightshore_renderer_test_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(r->SavePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);

    EXPECT_FALSE(r->SavePng("/nonexistent-dir/x.png"));
    EXPECT_TRUE(h.Logged("/nonexistent-dir/x.png"));
}
