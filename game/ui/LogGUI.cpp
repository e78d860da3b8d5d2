/*
 * Stores each log line delivered by the subscription in `logs` and rebuilds the window from that
 * store whenever it is drawn. The subscription follows enabling and disabling, while visibility is
 * separate, so lines arriving with the console hidden are still there when it opens. Stack traces
 * are stored with their records, but the list draws messages only.
 */
#include "game/ui/LogGUI.h"

#include <algorithm>

namespace game {

namespace {
constexpr float TOOLBAR_HEIGHT = 36;  // pixels kept under the list for the toolbar
}

const std::map<LogType, Color>& LogGUI::logTypeColors() {
    static const std::map<LogType, Color> colors = {
        {LogType::Assert, Color(1, 1, 1, 1)},
        {LogType::Error, Color(1, 0, 0, 1)},
        {LogType::Exception, Color(1, 0, 0, 1)},
        {LogType::Log, Color(1, 1, 1, 1)},
        {LogType::Warning, Color(1, 235.0f / 255, 4.0f / 255, 1)},
    };
    return colors;
}

void LogGUI::Awake() {
    // Half the screen's width (the remainder dropped), less the margins, by its full height.
    windowRect = Rect(float(margin), float(margin), float(Screen::width() / 2 - margin * 2),
                      float(Screen::height() - margin * 2));
}

void LogGUI::OnEnable() {
    // A second subscription would store every line twice and lose the first id, leaving it
    // impossible to unsubscribe.
    if (_subscription) return;
    Ref<LogGUI> self(this);
    _subscription = engine::Log::Subscribe([self](const std::string& message, const std::string& trace, LogType type) {
        if (LogGUI* console = self.Get()) console->HandleLog(message, trace, type);
    });
}

void LogGUI::OnDisable() {
    if (_subscription) engine::Log::Unsubscribe(_subscription);
    // Zero means not subscribed; it makes the repeated call from OnDestroy harmless and lets
    // OnEnable subscribe again.
    _subscription = 0;
}

void LogGUI::OnDestroy() { OnDisable(); }

void LogGUI::Update() {
    if (Input::GetKeyDown(toggleKey)) visible = !visible;
    // Squared length is compared, so the default 3 is passed at about 1.73 g, above the 1 g of a
    // device at rest.
    if (shakeToOpen && Input::acceleration().SqrMagnitude() > shakeAcceleration) visible = true;
}

void LogGUI::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
    logs.push_back(Log{message, stackTrace, type});
    TrimExcessLogs();
}

void LogGUI::TrimExcessLogs() {
    if (!restrictLogCount) return;
    const int excess = std::max(0, int(logs.size()) - maxLogs);
    // The oldest records go first: 1003 records with maxLogs 1000 lose the first three.
    if (excess > 0) logs.erase(logs.begin(), logs.begin() + excess);
}

// The pointers lead into `logs` itself, so use them before a record is added, trimmed or cleared.
std::vector<const LogGUI::Log*> LogGUI::ShownLogs() const {
    std::vector<const Log*> shown;
    shown.reserve(logs.size());
    for (size_t i = 0; i < logs.size(); ++i) {
        // Compared with the record before, whether or not that one is shown: A A B A gives A B A.
        if (collapse && i > 0 && logs[i].message == logs[i - 1].message) continue;
        shown.push_back(&logs[i]);
    }
    return shown;
}

void LogGUI::OnGUI() {
    if (visible) DrawConsoleWindow();  // nothing is built, let alone drawn, while it is hidden
}

void LogGUI::DrawConsoleWindow() {
    windowRect = GUI::Window(WINDOW_ID, windowRect, windowTitle, [this] {
        DrawLogsList();
        DrawToolbar();
        GUI::DragWindow(titleBarRect);
    });
}

void LogGUI::DrawLogsList() {
    scrollPosition = GUI::ScrollView(scrollPosition, TOOLBAR_HEIGHT, [this] {
        for (const Log* log : ShownLogs()) {
            auto colour = logTypeColors().find(log->type);
            // A kind absent from the table is drawn white.
            GUI::Label(log->message, colour == logTypeColors().end() ? Color::White() : colour->second, FONT_SIZE);
        }
    });
}

void LogGUI::DrawToolbar() {
    GUI::Horizontal([this] {
        if (GUI::Button(clearLabel)) logs.clear();
        collapse = GUI::Toggle(collapse, collapseLabel);
    });
}

}  // namespace game
