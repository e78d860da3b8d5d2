/*
 * Steps a scene holding one component whose OnGUI counts its calls and opens an ImGui window, then
 * checks the count while the component is enabled and after it is disabled.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {
class Panel final : public Component {
    ENGINE_COMPONENT(Panel)
public:
    int passes = 0;
    bool windowOpened = false;

protected:
    void OnGUI() override {
        ++passes;
        windowOpened = ImGui::Begin("Counter");
        ImGui::Text("frames %d", passes);
        // End must follow Begin whatever Begin returned, as ImGui requires.
        ImGui::End();
    }
};
}  // namespace

TEST(ImmediateMode, OnGuiRunsEveryFrameWithoutARendererAndMayCallImGui) {
    test::SceneHarness h;
    Panel* panel = nullptr;
    h.LoadFixture([&](Scene&) { panel = GameObject::Create("panel")->AddComponent<Panel>(); });
    h.Step(3);
    EXPECT_EQ(panel->passes, 3);
    EXPECT_TRUE(panel->windowOpened);
    panel->SetEnabled(false);
    h.Step();
    EXPECT_EQ(panel->passes, 3) << "a disabled component gets no pass";
}
