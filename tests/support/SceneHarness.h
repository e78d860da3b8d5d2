// Test bed for scenes: a clean application per test, scenes registered by name, frames advanced at a
// fixed frame time, scripted input, and the recording audio backend.
//
//     SceneHarness h;
//     h.Register("fixture", [](Scene& s) { ... build ... });
//     h.Load("fixture");          // built and activated: every Awake has run
//     h.Step();                   // one frame of 1/60 s: Starts, then Update ...
//     h.RunSeconds(2.0f);         // as many frames as 2 s takes
#pragma once

#include <functional>
#include <string>

#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/scene/Scene.h"
#include "engine/screen/Screen.h"
#include "engine/time/Time.h"

namespace engine::test {

class SceneHarness {
public:
    static constexpr float DEFAULT_FRAME_SECONDS = 1.0f / 60.0f;

    explicit SceneHarness(uint32_t seed = 12345);
    ~SceneHarness();
    SceneHarness(const SceneHarness&) = delete;
    SceneHarness& operator=(const SceneHarness&) = delete;

    // Scenes -------------------------------------------------------------------------------------
    void Register(const std::string& name, App::SceneBuilder builder);
    Scene& Load(const std::string& name);  // replaces any active scene at once
    // A scene made of one builder, registered under `name` and loaded.
    Scene& LoadFixture(std::function<void(Scene&)> builder, const std::string& name = "fixture");
    Scene& scene() const;

    // Frames -------------------------------------------------------------------------------------
    void Step(int frames = 1);
    void RunSeconds(float realSeconds);  // whole frames, rounded up
    void SetFrameSeconds(float seconds) { _frameSeconds = seconds; }
    float frameSeconds() const { return _frameSeconds; }

    // Input (applied at the next frame) ----------------------------------------------------------
    void TouchDown(int fingerId, Vector2 position) { Input::FeedTouchDown(fingerId, position); }
    void TouchMove(int fingerId, Vector2 position) { Input::FeedTouchMove(fingerId, position); }
    void TouchUp(int fingerId, Vector2 position) { Input::FeedTouchUp(fingerId, position); }
    void Key(KeyCode key, bool down) { Input::FeedKey(key, down); }
    // Whole gestures, two frames each, that leave nothing held: down for a frame, up in the next.
    void Tap(Vector2 position, int fingerId = 0);  // lifted where it landed
    void PressKey(KeyCode key);

    // Observation --------------------------------------------------------------------------------
    RecordingAudioBackend& audio() const;
    // Log lines of at least warning level seen since the harness began, "kind: message".
    const std::vector<std::string>& problems() const { return _problems; }
    const std::vector<std::string>& logLines() const { return _lines; }
    bool Logged(const std::string& fragment) const;

private:
    float _frameSeconds = DEFAULT_FRAME_SECONDS;
    std::vector<std::string> _problems;
    std::vector<std::string> _lines;
};

}  // namespace engine::test
