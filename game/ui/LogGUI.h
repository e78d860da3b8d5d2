// The log console: a movable window listing every line the application logs while this component
// is enabled, coloured by kind, with a clear button and a switch that hides repeats. The back-quote
// key shows and hides it; shaking the device shows it. It is drawn only while shown.
//
// It listens as a log subscriber, beside the line writer (stderr, the test harness), which it
// leaves in place.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/gui/GUI.h"
#include "game/core/Engine.h"

namespace game {

class LogGUI final : public Component {
    ENGINE_COMPONENT(LogGUI)
public:
    struct Log {
        std::string message;
        std::string stackTrace;
        LogType type = LogType::Log;
    };

    KeyCode toggleKey = KeyCode::BackQuote;
    bool shakeToOpen = true;
    float shakeAcceleration = 3;  // threshold on the squared length of the acceleration, g²
    bool restrictLogCount = false;
    int maxLogs = 1000;
    std::vector<Log> logs;  // oldest first
    Vector2 scrollPosition;
    bool visible = false;
    bool collapse = false;

    static const std::map<LogType, Color>& logTypeColors();
    static constexpr const char* windowTitle = "Console";
    static constexpr int margin = 20;
    static inline const GUIContent clearLabel{"Clear", "Clear the contents of the console."};
    static inline const GUIContent collapseLabel{"Collapse", "Hide repeated messages."};
    Rect titleBarRect{0, 0, 10000, 20};
    Rect windowRect;  // set at creation from the screen size: see Awake

    static constexpr int WINDOW_ID = 123456;
    static constexpr int FONT_SIZE = 22;

    // The records the list shows, in order: every one, or with `collapse` every one whose message
    // differs from the record just before it in `logs`.
    std::vector<const Log*> ShownLogs() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void OnGUI() override;

private:
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    void TrimExcessLogs();
    void DrawConsoleWindow();
    void DrawLogsList();
    void DrawToolbar();

    int _subscription = 0;
};

}  // namespace game
