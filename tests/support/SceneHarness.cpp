/*
 * Drives the process-wide application state for one test: construction resets it, scenes are
 * loaded by name, and each frame the harness runs is a tick made by Step. Log messages are
 * gathered through a handler so that tests can search them afterwards.
 */
#include "tests/support/SceneHarness.h"

#include <cmath>

namespace engine::test {

SceneHarness::SceneHarness(uint32_t seed) {
    App::Reset();
    Log::ResetForTests();
    Log::SetHandler([this](LogType type, std::string_view message) {
        std::string line = std::string(Log::TypeName(type)) + ": " + std::string(message);
        _lines.push_back(line);
        if (type != LogType::Log) _problems.push_back(line);
    });
    Audio::SetBackend(nullptr);
    Random::InitState(seed);
    Screen::SetSize(1920, 1080);
}

SceneHarness::~SceneHarness() {
    App::Reset();
    // The log handler holds a pointer to this harness, so it has to go before the line vectors do.
    Log::ResetForTests();
    Audio::SetBackend(nullptr);
}

void SceneHarness::Register(const std::string& name, App::SceneBuilder builder) {
    App::RegisterScene(name, std::move(builder));
}

Scene& SceneHarness::Load(const std::string& name) {
    // Loading with no active scene happens at once; drop the active one first.
    if (App::ActiveScene()) {
        App::LoadScene(name);
        // With a scene active the load waits for a frame, so a replacement costs one tick.
        Step();
    } else {
        App::LoadScene(name);
    }
    return scene();
}

Scene& SceneHarness::LoadFixture(std::function<void(Scene&)> builder, const std::string& name) {
    Register(name, std::move(builder));
    return Load(name);
}

// Needs a loaded scene, as the pointer is dereferenced unchecked.
Scene& SceneHarness::scene() const { return *App::ActiveScene(); }

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) App::Tick(_frameSeconds);
}

void SceneHarness::Tap(Vector2 position, int fingerId) {
    TouchDown(fingerId, position);
    Step();
    TouchUp(fingerId, position);
    Step();
}

void SceneHarness::PressKey(KeyCode key) {
    Key(key, true);
    Step();
    Key(key, false);
    Step();
}

void SceneHarness::RunSeconds(float realSeconds) {
    // The small slack absorbs float error: a quotient of 120.00001 gives 120 frames, not 121.
    int frames = int(std::ceil(realSeconds / _frameSeconds - 1e-4f));
    Step(frames);
}

RecordingAudioBackend& SceneHarness::audio() const { return *Audio::Recorder(); }

bool SceneHarness::Logged(const std::string& fragment) const {
    for (auto& l : _lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine::test
