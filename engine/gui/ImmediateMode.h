// The immediate-mode pass when nothing draws: components' OnGUI still run (their Dear ImGui calls
// build windows and read input), against a context of our own with the screen's size. The desktop
// renderer runs the pass inside its own drawing context instead.
#pragma once

namespace engine {

class Scene;

class ImmediateMode {
public:
    // One immediate-mode frame around Scene::RunImmediatePass, with nothing drawn.
    static void RunHeadlessPass(Scene& scene);
    static void Shutdown();  // releases the headless context (at exit or in tests)
};

}  // namespace engine
