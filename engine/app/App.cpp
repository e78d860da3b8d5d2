#include "engine/app/App.h"

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <vector>

#include "engine/app/MainThread.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gui/ImmediateMode.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::map<std::string, App::SceneBuilder>& Registry() {
    static std::map<std::string, App::SceneBuilder> registry;
    return registry;
}
}  // namespace

namespace {
std::vector<std::pair<int, App::LifecycleListener>>& LifecycleListeners() {
    static std::vector<std::pair<int, App::LifecycleListener>> listeners;
    return listeners;
}
int g_nextLifecycleId = 1;
}  // namespace

void App::SetApplicationFocus(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    NotifyLifecycle(focused ? LifecycleEvent::FocusGained : LifecycleEvent::FocusLost);
}

void App::SetApplicationSuspended(bool suspended) {
    if (suspended == _suspended) return;
    _suspended = suspended;
    NotifyLifecycle(suspended ? LifecycleEvent::Suspended : LifecycleEvent::Resumed);
}

int App::SubscribeLifecycle(LifecycleListener listener) {
    int id = g_nextLifecycleId++;
    LifecycleListeners().emplace_back(id, std::move(listener));
    return id;
}

void App::UnsubscribeLifecycle(int id) {
    auto& list = LifecycleListeners();
    std::erase_if(list, [id](const auto& entry) { return entry.first == id; });
}

void App::NotifyLifecycle(LifecycleEvent event) {
    auto listeners = LifecycleListeners();  // a listener may subscribe or unsubscribe itself
    for (auto& [id, listener] : listeners) listener(event);
}

void App::RegisterScene(const std::string& name, SceneBuilder builder) { Registry()[name] = std::move(builder); }

bool App::HasScene(const std::string& name) { return Registry().count(name) != 0; }

std::unique_ptr<Scene> App::Build(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("LoadScene: no scene is registered under the name '" + name + "'");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(name);
    Scene* previous = Scene::Current();
    Scene::SetCurrent(scene.get());
    const auto start = std::chrono::steady_clock::now();
    it->second(*scene);
    scene->NoteLoadWork("building", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    Scene::SetCurrent(previous);
    return scene;
}

void App::Replace(std::unique_ptr<Scene> next) {
    _active.reset();  // the old scene's objects leave play first
    // Its meshes queued their GL buffers for the renderer's next frame; a headless run draws only
    // its screenshots, so the old game's buffers (tens of megabytes in a software driver's memory)
    // would stay beside the new game's until the next shot. Nothing is being drawn here.
    gpu::GpuGarbage::Instance().Collect();
#if defined(__GLIBC__)
    // A game scene frees well over a hundred megabytes at once, in pieces spread through the
    // allocator's arenas among blocks that stay live; glibc keeps such pages resident, and each new
    // game then grew the process by tens of megabytes. Hand the free pages back to the system.
    malloc_trim(0);
#endif
    _active = std::move(next);
    Scene::SetCurrent(_active.get());
    _active->Activate();
}

void App::LoadScene(const std::string& name) {
    if (!_active) {
        if (auto scene = Build(name)) Replace(std::move(scene));
        return;
    }
    _pendingLoad = name;
}

std::shared_ptr<AsyncOperation> App::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene is registered under the name '" + name + "'");
        op->_failed = true;
        return op;
    }
    _pendingAsync = op;
    return op;
}

void App::ProcessLoads() {
    if (!_pendingLoad.empty()) {
        std::string name = std::exchange(_pendingLoad, {});
        if (auto scene = Build(name)) Replace(std::move(scene));
        return;
    }
    if (!_pendingAsync) return;
    AsyncOperation& op = *_pendingAsync;
    // One piece of work per frame, so the frame that shows the bar follows each piece.
    if (!op._scene) {
        op._scene = Build(op._sceneName);
        if (!op._scene) {
            op._failed = true;
            _pendingAsync.reset();
            return;
        }
    } else {
        op._scene->RunNextLoadStep();
    }
    if (!op._scene->HasLoadSteps() && op.allowSceneActivation) {
        auto keep = _pendingAsync;
        _pendingAsync.reset();
        Replace(std::move(op._scene));
        op._stepLabel.clear();
        op._progress = 1.0f;
        op._done = true;
        if (op.completed) op.completed(op);
        return;
    }
    op._stepLabel = op._scene->NextLoadStepLabel();
    op._progress = AsyncOperation::READY_PROGRESS * op._scene->LoadFraction();
}

void App::Tick(float unscaledDeltaSeconds) {
    Time::BeginFrame(unscaledDeltaSeconds);
    Input::NewFrame();
    if (_active) {
        Scene::SetCurrent(_active.get());
        MainThread::RunPending();  // callbacks from other threads, before any hook of the frame
        _active->RunFrame();
        if (_renderer) _renderer->RenderFrame(*_active);
        else ImmediateMode::RunHeadlessPass(*_active);
        _active->EndOfFrame();
    }
    ProcessLoads();
}

namespace {
struct KeptDefault {
    const void* address;
    std::function<void()> restore;
};
std::vector<KeptDefault>& KeptDefaults() {
    static std::vector<KeptDefault> kept;
    return kept;
}
}  // namespace

bool App::KeepDefault(const void* address, std::function<void()> restore) {
    auto& kept = KeptDefaults();
    for (const KeptDefault& k : kept)
        if (k.address == address) return true;
    kept.push_back({address, std::move(restore)});
    return true;
}

void App::Reset() {
    _pendingLoad.clear();
    _pendingAsync.reset();
    _active.reset();
    Scene::SetCurrent(nullptr);
    Registry().clear();
    _renderer = nullptr;
    _quitRequested = false;
    _targetFrameRate = -1;
    _reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    _focused = true;
    _suspended = false;
    LifecycleListeners().clear();
    MainThread::Reset();
    Time::Reset();
    Input::Reset();
    for (const KeptDefault& k : KeptDefaults()) k.restore();
}

}  // namespace engine
