/*
 * Runs one ImGui frame around the scene's immediate pass in a private context, built on the first
 * call and reused until Shutdown. The context that was current before is put back at the end, so
 * the caller carries on with its own. A pass after Shutdown builds a new context.
 */
#include "engine/gui/ImmediateMode.h"

#include <imgui.h>

#include "engine/scene/Scene.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
ImGuiContext* g_headless = nullptr;
}

void ImmediateMode::RunHeadlessPass(Scene& scene) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    if (!g_headless) {
        g_headless = ImGui::CreateContext();
        ImGui::SetCurrentContext(g_headless);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // nothing is written to files
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);  // the atlas must exist for NewFrame
    }
    ImGui::SetCurrentContext(g_headless);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(Screen::width()), float(Screen::height()));
    // ImGui needs a positive time step, so a zero one becomes 1/60 s.
    io.DeltaTime = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.0f / 60.0f;
    ImGui::NewFrame();
    scene.RunImmediatePass();
    ImGui::EndFrame();
    ImGui::SetCurrentContext(previous);
}

void ImmediateMode::Shutdown() {
    if (!g_headless) return;
    if (ImGui::GetCurrentContext() == g_headless) ImGui::SetCurrentContext(nullptr);
    ImGui::DestroyContext(g_headless);
    g_headless = nullptr;
}

}  // namespace engine
