// The application: scene registry and loading, the frame loop, and process facts (version, quit,
// target frame rate, network reachability). One per process; everything here is static.
//
// Frame loop, one Tick(dt):
//   1. input for the frame (Input::NewFrame), then work posted from other threads (MainThread)
//   2. fixed steps of 0.02 s game time: components' FixedUpdate, then each scene system (physics,
//      which delivers trigger stays)
//   3. Start of components not yet started (creation hooks ran when their objects became active)
//   4. Update;  5. sequences whose wait elapsed;  6. LateUpdate, then systems (animation)
//   7. the frame renderer: drawing, then the immediate-mode pass
//   8. end of frame: destroyed objects go away; a requested scene load replaces the scene
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"

namespace engine {

// Progress of a background scene load. The frame after the request runs the scene's builder; each
// later frame runs one of the load steps the builder registered (Scene::AddLoadStep), and progress
// is 0.9 × the share of the work done. It stops at 0.9 while `allowSceneActivation` is false; the
// scene replaces the active one at the end of the first frame in which it is ready and allowed.
class AsyncOperation {
public:
    bool allowSceneActivation = true;
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    // The scene could not be built (no such scene): the load is over and nothing will change.
    bool failed() const { return _failed; }
    // What the load does next (a step's label; "" before the build and once ready).
    const std::string& stepLabel() const { return _stepLabel; }
    std::function<void(AsyncOperation&)> completed;  // called once the new scene is active

    static constexpr float READY_PROGRESS = 0.9f;  // reported while held back with everything loaded

private:
    friend class App;
    std::string _sceneName;
    std::unique_ptr<Scene> _scene;  // built, waiting for activation
    std::string _stepLabel;
    float _progress = 0;
    bool _done = false;
    bool _failed = false;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Step 7 of the frame; the desktop game installs one that draws. Without one, only the
// immediate-mode pass runs, against a headless Dear ImGui context (engine/gui/ImmediateMode).
class FrameRenderer {
public:
    virtual ~FrameRenderer() = default;
    virtual void RenderFrame(Scene& scene) = 0;
    // Readies, during `scene`'s load, what drawing it will need at first use (see App::PrepareDrawing).
    virtual void PrepareScene(Scene& /*scene*/) {}
};

class App {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // Process facts --------------------------------------------------------------------------------
    static std::string version() { return NIGHTSHORE_VERSION; }
    static void Quit() { _quitRequested = true; }
    static bool quitRequested() { return _quitRequested; }
    static int targetFrameRate() { return _targetFrameRate; }  // -1: the display's rate
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    static NetworkReachability internetReachability() { return _reachability; }
    static void SetInternetReachability(NetworkReachability r) { _reachability = r; }

    // Focus and suspension: the window losing or regaining the keyboard focus, the application
    // going to the background (home button, a call) and coming back, or being minimised. The
    // platform layer reports them (Window::PollEvents on the desktop; tests call these directly);
    // listeners hear only changes. A listener is told the new state; it must not unsubscribe others.
    enum class LifecycleEvent { FocusLost, FocusGained, Suspended, Resumed };
    using LifecycleListener = std::function<void(LifecycleEvent)>;
    static void SetApplicationFocus(bool focused);
    static void SetApplicationSuspended(bool suspended);
    static bool isFocused() { return _focused; }
    static bool isSuspended() { return _suspended; }
    static int SubscribeLifecycle(LifecycleListener listener);  // id for UnsubscribeLifecycle
    static void UnsubscribeLifecycle(int id);

    // Scenes ---------------------------------------------------------------------------------------
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene at the end of the frame (at once when there is none yet).
    static void LoadScene(const std::string& name);
    // Builds the scene in the background: the builder at the end of this frame, then one load step
    // at the end of each frame after; it replaces the active scene at the end of the first frame in
    // which all steps have run and `allowSceneActivation` is true. A second request replaces the
    // first. An unknown name gives an operation that has failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* ActiveScene() { return _active.get(); }

    // Frame loop -----------------------------------------------------------------------------------
    static void Tick(float unscaledDeltaSeconds);
    static void SetFrameRenderer(FrameRenderer* renderer) { _renderer = renderer; }
    // Whether the frames ticked now are drawn (a renderer is set): a headless run draws only the
    // frames it takes pictures of, so work that only feeds the picture can wait for those.
    static bool DrawsFrames() { return _renderer != nullptr; }
    // A load step's work: lets the frame renderer ready what drawing `scene` will need (on a software
    // renderer, a compile per shader and pipeline state at its first draw), so that cost falls in the
    // load and not in the scene's first frames. Call it once the scene's drawn objects exist; again
    // after more are built, which readies only what is new. Nothing without a renderer.
    static void PrepareDrawing(Scene& scene) {
        if (_renderer) _renderer->PrepareScene(scene);
    }

    // Ends the active scene and forgets registrations, time and input, and puts every kept default
    // back (tests, a runner's start and exit).
    static void Reset();

    // Process defaults. Records `variable`'s value now and writes it back at every Reset, for the
    // statics that tests or options change (Physics::queriesHitTriggers, Font::regularPath,
    // content::GameSceneSettings::ocean...). Call it from a static initializer right after the
    // variable's definition is visible, in the .cpp of the class that owns it, so the recorded value
    // is the default:
    //     const bool keptDefaults = App::KeepDefault(Physics::queriesHitTriggers);
    // Keeping the same variable twice keeps the first value. Returns true (for that initializer).
    template <class T>
    static bool KeepDefault(T& variable) {
        return KeepDefault(&variable, [&variable, value = variable] { variable = value; });
    }
    template <class T, class... More>
    static bool KeepDefault(T& variable, More&... more) {
        return KeepDefault(variable) && KeepDefault(more...);
    }

private:
    static bool KeepDefault(const void* address, std::function<void()> restore);
    static std::unique_ptr<Scene> Build(const std::string& name);
    static void Replace(std::unique_ptr<Scene> next);
    static void ProcessLoads();

    static inline std::unique_ptr<Scene> _active;
    static inline std::string _pendingLoad;
    static inline std::shared_ptr<AsyncOperation> _pendingAsync;
    static inline FrameRenderer* _renderer = nullptr;
    static void NotifyLifecycle(LifecycleEvent event);

    static inline bool _quitRequested = false;
    static inline bool _focused = true;
    static inline bool _suspended = false;
    static inline int _targetFrameRate = -1;
    static inline NetworkReachability _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
