#include "game/ui/UIError.h"

namespace game {

void UIError::Start() {
    if (back) back->onClick.AddListener([this] { Back(); });
    Ref<UIError> self(this);
    _subscription = Log::Subscribe([self](const std::string& message, const std::string& trace, LogType type) {
        if (UIError* popup = self.Get()) popup->HandleLog(message, trace, type);
    });
}

void UIError::OnDestroy() {
    if (_subscription) Log::Unsubscribe(_subscription);
    _subscription = 0;
}

void UIError::HandleLog(const std::string&, const std::string& stackTrace, LogType type) {
    if (type != LogType::Error && type != LogType::Exception) return;
    // A second error while the popup is up keeps the time scale stored by the first: storing the
    // popup's own 0 would leave the game stopped for good once the player dismissed it.
    if (!IsShown()) timeScale = Time::timeScale();
    Time::SetTimeScale(0);
    if (content) content->text = stackTrace;
    if (parent) parent->SetActive(true);
}

void UIError::Back() {
    Time::SetTimeScale(timeScale);
    if (parent) parent->SetActive(false);
}

}  // namespace game
