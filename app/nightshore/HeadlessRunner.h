// The headless run: the game scene simulated at 1/60 s per frame as fast as the machine allows,
// with the autopilot at the controls, screenshots rendered offscreen (EGL surfaceless) and a JSON
// report. Needs no display and no sound device. It owns the application for the run: it resets
// it, registers the scenes, loads the game scene and resets it again when it is destroyed.
#pragma once

#include <functional>
#include <memory>

#include "app/nightshore/Options.h"
#include "app/nightshore/RunReport.h"

namespace engine {
class SceneRenderer;
}

namespace nightshore {

class Autopilot;
class SoakWatch;

class HeadlessRunner {
public:
    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

    explicit HeadlessRunner(Options options);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Runs the whole simulation, writes the screenshots and the report. Returns false when the
    // report cannot be written (checked before the run starts), the game scene could not be loaded,
    // an output could not be written (each logged on one line) or SIGINT/SIGTERM stopped the run,
    // which then ends after the current frame and still writes the report of what it simulated.
    bool Run();
    const RunReport& report() const { return _report; }
    // The signal that stopped the last Run (SIGINT, SIGTERM), or 0.
    int stoppedBySignal() const { return _report.stoppedBySignal; }

    // Called after every simulated frame (tests watch the scene with it).
    std::function<void(long long frame)> afterFrame;
    // Lines of the timeline and the summary go here (stdout by default).
    std::function<void(const std::string& line)> print;

private:
    bool Setup();
    bool CheckReportPath() const;
    bool TakeScreenshot(double realSeconds);
    bool WriteReport() const;
    void Say(const std::string& line) const;

    Options _options;
    RunReport _report;
    std::unique_ptr<engine::SceneRenderer> _renderer;  // only when screenshots are asked for
    std::unique_ptr<Autopilot> _autopilot;
    std::unique_ptr<SoakWatch> _soak;  // --soak only
};

}  // namespace nightshore
