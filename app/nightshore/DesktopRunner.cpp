#include "app/nightshore/DesktopRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/nightshore/AdsSetup.h"
#include "app/nightshore/Autopilot.h"
#include "app/nightshore/Controls.h"
#include "app/nightshore/LogFilter.h"
#include "content/Scenes.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/ads/AdManager.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/render/SceneRenderer.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"

namespace nightshore {

using engine::App;

namespace {
// A frame longer than this (a stall, a breakpoint, a dragged window) advances the game by this
// much only, so the player does not fall through the ground or skip a night.
constexpr double MAX_FRAME_SECONDS = 0.1;
// Device acceleration in g: lying still, and the key-chord shake (squared length 5).
constexpr engine::Vector3 RESTING_ACCELERATION{0, 0, -1};
constexpr engine::Vector3 SHAKE_ACCELERATION{2, 0, -1};
}  // namespace

DesktopRunner::DesktopRunner(Options options)
    : _options(std::move(options)), _createdAt(engine::Window::NowSeconds()) {}

void DesktopRunner::NoteStartPart(const char* part, double& since) {
    const double now = engine::Window::NowSeconds();
    if (!_startParts.empty()) _startParts += ", ";
    _startParts += std::string(part) + " " + std::to_string(std::lround((now - since) * 1000)) + " ms";
    since = now;
}

DesktopRunner::~DesktopRunner() {
    engine::Log::SetHandler(nullptr);
    SetPointerLocked(false);
    App::SetFrameRenderer(nullptr);
    engine::ads::AdManager::Install(nullptr);  // its views leave with the scene
    App::Reset();                              // the scene goes while the GL context still exists
    if (_renderer) _renderer->Shutdown();
    _renderer.reset();
    engine::Audio::SetBackend(nullptr);  // closes the speaker
    engine::SdlInput::Reset();
    _window.Close();
}

bool DesktopRunner::Open(bool hidden) {
    double since = _createdAt;
    _startParts.clear();
    App::Reset();
    InstallRunLog(_options.verbose);
    engine::SdlInput::Reset();
    engine::WindowSettings settings;
    settings.width = _options.width;
    settings.height = _options.height;
    settings.fullscreen = _options.fullscreen;
    settings.hidden = hidden;
    if (!_window.Open(settings)) return false;
    NoteStartPart("window", since);

    _drawableWidth = _window.drawableWidth();
    _drawableHeight = _window.drawableHeight();
    engine::Screen::SetFrame(_drawableWidth, _drawableHeight);  // letterboxed if taller than wide
    engine::Screen::SetDpi(_window.dpi());
    _renderer = std::make_unique<engine::SceneRenderer>();
    if (!_renderer->Initialize(_window.sdlWindow(), engine::Screen::width(), engine::Screen::height())) {
        engine::Log::Error("Desktop: the renderer could not start on the window's GL context");
        _renderer.reset();
        _window.Close();
        return false;
    }
    App::SetFrameRenderer(_renderer.get());
    NoteStartPart("renderer", since);
    if (!_options.mute) {
        if (auto speaker = engine::SdlAudioBackend::Open()) engine::Audio::SetBackend(std::move(speaker));
        NoteStartPart("speaker", since);
    }
    // In the background the speaker is held; it plays on when the application returns (the game
    // itself pauses and shows the settings sheet).
    App::SubscribeLifecycle([](App::LifecycleEvent event) {
        if (event == App::LifecycleEvent::Suspended) engine::Audio::SetPaused(true);
        if (event == App::LifecycleEvent::Resumed) engine::Audio::SetPaused(false);
    });
    if (_options.targetFrameRate != -1) App::SetTargetFrameRate(_options.targetFrameRate);
    engine::Random::InitState(_options.seed);
    ApplyAdsOptions(_options);

    content::RegisterScenes();
    content::GameSceneSettings::ocean = _options.ocean;
    content::GameSceneSettings::enemies = _options.enemies;
    content::GameSceneSettings::seaSize = _options.seaSize;
    // A timed run plays itself: straight into the game, the scripted player at the controls.
    const bool timed = _options.secondsGiven;
    const char* first = _options.skipMenu || timed ? content::GAME_SCENE : content::MENU_SCENE;
    App::LoadScene(first);
    NoteStartPart("scene", since);
    if (!App::ActiveScene()) {
        engine::Log::Error(std::string("Desktop: the scene '") + first + "' did not load");
        return false;
    }
    UseControlScheme(_options.desktopControls && !timed);
    if (timed && _options.autopilot) {
        _autopilot = std::make_unique<Autopilot>(_options.seed, content::IslandHeight);
        _autopilot->wanderRadius = content::ISLAND_RADIUS * 0.7f;
    }
    engine::SdlInput::EnableGameControllers();  // a pad plugged in now or later plays in either scheme
    OnSceneChanged();
    return true;
}

void DesktopRunner::OnSceneChanged() {
    _scene = App::ActiveScene();
    // Mouse look only in the game; the menu and the way back to it are clicked.
    bool inGame = _scene && _scene->name() == content::GAME_SCENE;
    _pointerFreed = false;
    SetPointerLocked(_options.desktopControls && inGame);
}

void DesktopRunner::SetPointerLocked(bool locked) {
    _pointerLocked = locked;
    if (!_window.isOpen()) return;
    _window.SetRelativeMouse(locked);
    // While the mouse looks, its button is no finger; while it is free it works the touch controls.
    engine::SdlInput::SetMouseAsTouch(!locked);
}

bool DesktopRunner::Frame(double dtSeconds) {
    _window.PollEvents([this](const void* event) {
        engine::SdlInput::HandleEvent(event);
        if (_renderer) _renderer->ProcessSdlEvent(event);
    });
    if (_window.closeRequested()) return false;
    if (_window.drawableWidth() != _drawableWidth || _window.drawableHeight() != _drawableHeight) {
        _drawableWidth = _window.drawableWidth();
        _drawableHeight = _window.drawableHeight();
        engine::Screen::SetFrame(_drawableWidth, _drawableHeight);
        if (_renderer) _renderer->Resize(engine::Screen::width(), engine::Screen::height());
        engine::Screen::SetDpi(_window.dpi());
    }
    // A desktop has no accelerometer: Ctrl+Shift+C held is a shake (it opens the log console).
    using engine::Input;
    using engine::KeyCode;
    const bool shake = (Input::GetKey(KeyCode::LeftControl) || Input::GetKey(KeyCode::RightControl)) &&
                       (Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift)) &&
                       Input::GetKey(KeyCode::C);
    Input::FeedAcceleration(shake ? SHAKE_ACCELERATION : RESTING_ACCELERATION);
    const double step = std::clamp(dtSeconds, 0.0, MAX_FRAME_SECONDS);
    if (_autopilot) _autopilot->BeforeFrame(_playedSeconds);
    _playedSeconds += step;
    App::Tick(float(step));
    if (App::ActiveScene() != _scene) OnSceneChanged();
    else if (_options.desktopControls && _scene && _scene->name() == content::GAME_SCENE) {
        // Tab frees the pointer for the on-screen controls and takes it back; while the game stands
        // still (settings sheet, error popup) the pointer is free to work the sheet.
        if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) _pointerFreed = !_pointerFreed;
        bool lock = !_pointerFreed && engine::Time::timeScale() > 0;
        if (lock != _pointerLocked) SetPointerLocked(lock);
    }
    _window.Swap();
    return !App::quitRequested();
}

void DesktopRunner::ApplyFrameRate() {
    int target = App::targetFrameRate();
    if (target == _appliedFrameRate) return;
    _appliedFrameRate = target;
    _vsync = _window.ApplyFrameRate(target);
}

int DesktopRunner::Run() {
    const double start = engine::Window::NowSeconds();
    double last = start;
    // The frame rate the window reaches, every FPS_REPORT_SECONDS, with the longest frame in that
    // time (an information line: --verbose; printed in a timed run).
    constexpr double FPS_REPORT_SECONDS = 10;
    double reportStart = last, worstFrame = 0;
    int reportFrames = 0;
    bool firstShown = false;
    for (;;) {
        ApplyFrameRate();
        double now = engine::Window::NowSeconds();
        double dt = now - last;
        last = now;
        worstFrame = std::max(worstFrame, dt);
        if (!Frame(dt)) break;
        if (!firstShown) {  // the first frame is on its way to the screen
            firstShown = true;
            double since = now;
            NoteStartPart("first frame", since);
            const std::string line = "Window: first frame shown " +
                                     std::to_string(std::lround((since - _createdAt) * 1000)) +
                                     " ms after the start (" + _startParts + ")";
            if (_options.secondsGiven) std::printf("%s\n", line.c_str());
            else engine::Log::Info(line);
        }
        const bool over = _options.secondsGiven && now - start >= _options.seconds;
        if (++reportFrames, now - reportStart >= FPS_REPORT_SECONDS || over) {
            char line[96];
            std::snprintf(line, sizeof line, "Window: %.1f fps over the last %.0f s, longest frame %.0f ms",
                          reportFrames / (now - reportStart), now - reportStart, worstFrame * 1000);
            if (_options.secondsGiven) std::printf("%s\n", line);
            else engine::Log::Info(line);
            reportStart = now;
            reportFrames = 0;
            worstFrame = 0;
        }
        if (over) break;
        // Without vsync the loop paces itself: to the target rate, or to the display's rate when
        // the target is -1 but the driver would not sync.
        int fps = _appliedFrameRate > 0 ? _appliedFrameRate : (_vsync ? 0 : _window.DisplayRefreshRate());
        if (fps > 0) engine::Window::SleepSeconds(1.0 / fps - (engine::Window::NowSeconds() - now));
    }
    return 0;
}

}  // namespace nightshore
