// The game on a desktop (and later a phone): the SDL window with its GL context, the scene
// renderer drawing into it, SDL input and the speaker, and the frame loop at the application's
// target frame rate. It owns the application while it runs, like the headless runner.
#pragma once

#include <memory>
#include <string>

#include "app/nightshore/Options.h"
#include "engine/app/Window.h"

namespace engine {
class Scene;
class SceneRenderer;
}  // namespace engine

namespace nightshore {

class Autopilot;

class DesktopRunner {
public:
    explicit DesktopRunner(Options options);
    ~DesktopRunner();
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Opens the window (hidden: for tests), the renderer, the speaker unless muted, and loads the
    // menu (or, with skipMenu, the game). False when there is no window to play in: `window().failure()`
    // then says why (no display, no usable GL driver) and nothing is logged; other failures log one line.
    bool Open(bool hidden = false);
    // One pass of the loop: events, App::Tick(dtSeconds), present. False once the player closed
    // the window or the game asked to quit.
    bool Frame(double dtSeconds);
    // Frames until the end (the player closes the window, the game quits, or a timed run's
    // seconds are up), paced by App::targetFrameRate(); returns the process exit code.
    int Run();

    engine::Window& window() { return _window; }
    engine::SceneRenderer* renderer() const { return _renderer.get(); }
    bool pointerLocked() const { return _pointerLocked; }

private:
    void SetPointerLocked(bool locked);
    void OnSceneChanged();  // the menu and the game want the pointer differently
    void ApplyFrameRate();

    Options _options;
    engine::Window _window;
    std::unique_ptr<engine::SceneRenderer> _renderer;
    int _drawableWidth = 0, _drawableHeight = 0;  // what the renderer was last sized to
    bool _pointerLocked = false;                  // desktop controls: mouse look is on
    bool _pointerFreed = false;                   // the player freed it with Tab
    engine::Scene* _scene = nullptr;              // the active scene as of the last frame (compared only)
    int _appliedFrameRate = 0;                    // target frame rate the swap interval was set for
    bool _vsync = false;
    std::unique_ptr<Autopilot> _autopilot;  // a timed run's scripted player
    double _playedSeconds = 0;              // game seconds the autopilot has played
    // Start-up: when the runner was made (Window::NowSeconds), and "part N ms, ..." for what Open did.
    double _createdAt = 0;
    std::string _startParts;
    void NoteStartPart(const char* part, double& since);
};

}  // namespace nightshore
