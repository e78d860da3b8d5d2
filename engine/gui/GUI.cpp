/*
 * Wraps Dear ImGui in calls that take a value and hand back the new one; outside a pass the
 * drawing calls return their input or do nothing. What must outlive a call sits in file-level
 * variables. Window records the current id while its contents run, and ScrollView uses that id to
 * find its stored offset. Horizontal starts a counter that Label, Button and Toggle advance
 * through NextInRow to stay on one line.
 */
#include "engine/gui/GUI.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// What each window and scroll view returned last: a caller handing the same value back means
// "leave it where the player put it", a different one means "move it there".
struct Placement {
    Rect rect;
    Vector2 scroll;
    bool placed = false;
    bool scrolled = false;
};
std::unordered_map<int, Placement>& Placements() {
    static std::unordered_map<int, Placement> placements;
    return placements;
}
int g_currentWindow = 0;
float g_dragStrip = 20;  // pixels of a window's top that drag it
int g_horizontal = -1;   // inside Horizontal: controls placed so far in the row; -1 outside

ImVec4 ToImGui(Color c) { return ImVec4(c.r, c.g, c.b, c.a); }

// In a row, every control after the first goes beside the one before.
void NextInRow() {
    if (g_horizontal < 0) return;
    // The first control finds the counter at 0 and starts the row; those after it find 1, 2 and so
    // on and join it.
    if (g_horizontal > 0) ImGui::SameLine();
    ++g_horizontal;
}

void Tooltip(const std::string& tooltip) {
    if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
}

}  // namespace

bool GUI::InPass() {
    ImGuiContext* context = ImGui::GetCurrentContext();
    return context && ImGui::GetFrameCount() > 0 && context->WithinFrameScope;
}

Rect GUI::Window(int id, Rect screenRect, const std::string& title, const std::function<void()>& contents) {
    if (!InPass()) return screenRect;
    // This reference stays valid if the contents draw other windows, because unordered_map
    // insertions do not move existing elements.
    Placement& p = Placements()[id];
    // A caller that passes a fixed rectangle each pass pulls the window back after a drag; one
    // that passes the returned rectangle lets it move.
    const bool moveByCaller = !p.placed || p.rect.x != screenRect.x || p.rect.y != screenRect.y ||
                              p.rect.width != screenRect.width || p.rect.height != screenRect.height;
    if (moveByCaller) {
        ImGui::SetNextWindowPos(ImVec2(screenRect.x, screenRect.y));
        ImGui::SetNextWindowSize(ImVec2(screenRect.width, screenRect.height));
    }
    ImGui::GetIO().ConfigWindowsMoveFromTitleBarOnly = true;
    std::string label = title + "###" + std::to_string(id);  // the id, not the title, names it
    // ImGui makes the title bar as high as the font plus twice this padding: a strip of 20 with a
    // 13 pixel font gives 3.5 above and below. The padding is popped straight after Begin so that
    // controls inside keep their normal size.
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                        ImVec2(6, std::max(0.0f, (g_dragStrip - ImGui::GetFontSize()) / 2)));
    const bool open =
        ImGui::Begin(label.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    int previous = std::exchange(g_currentWindow, id);
    if (open && contents) contents();
    g_currentWindow = previous;
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    // ImGui requires End after each Begin, even one that returned false.
    ImGui::End();
    p.rect = Rect(pos.x, pos.y, size.x, size.y);
    p.placed = true;
    return p.rect;
}

void GUI::DragWindow(Rect handle) {
    if (handle.height > 0) g_dragStrip = handle.height;
}

Vector2 GUI::ScrollView(Vector2 scroll, float reservedBelow, const std::function<void()>& contents) {
    if (!InPass()) return scroll;
    Placement& p = Placements()[g_currentWindow];
    ImGui::BeginChild("scroll", ImVec2(0, -reservedBelow), false, ImGuiWindowFlags_HorizontalScrollbar);
    if (!p.scrolled || p.scroll.x != scroll.x || p.scroll.y != scroll.y) {
        ImGui::SetScrollX(scroll.x);
        ImGui::SetScrollY(scroll.y);
    }
    if (contents) contents();
    p.scroll = Vector2(ImGui::GetScrollX(), ImGui::GetScrollY());
    p.scrolled = true;
    ImGui::EndChild();
    return p.scroll;
}

void GUI::Label(const std::string& text, Color color, int fontSize) {
    if (!InPass()) return;
    NextInRow();
    const float base = ImGui::GetFontSize();  // the window's scale is 1 between labels
    // The scale is a ratio to the normal size: with a base of 13, a fontSize of 26 gives 2.
    if (fontSize > 0) ImGui::SetWindowFontScale(float(fontSize) / base);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
    ImGui::PopStyleColor();
    if (fontSize > 0) ImGui::SetWindowFontScale(1);
}

bool GUI::Button(const GUIContent& content) {
    if (!InPass()) return false;
    NextInRow();
    bool pressed = ImGui::Button(content.text.c_str());
    Tooltip(content.tooltip);
    return pressed;
}

bool GUI::Toggle(bool value, const GUIContent& content) {
    if (!InPass()) return value;
    NextInRow();
    ImGui::Checkbox(content.text.c_str(), &value);
    Tooltip(content.tooltip);
    return value;
}

void GUI::Horizontal(const std::function<void()>& contents) {
    if (!InPass() || !contents) return;
    // The outer count is put back afterwards, so a nested row does not lose the place of the one
    // around it.
    int outer = std::exchange(g_horizontal, 0);
    contents();
    g_horizontal = outer;
}

}  // namespace engine
