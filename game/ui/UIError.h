// The error popup: every error or exception the application logs stops the game (time scale 0)
// and shows the line's stack trace until the player dismisses it, which puts the time scale back.
#pragma once

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class UIError final : public Component {
    ENGINE_COMPONENT(UIError)
public:
    static inline Ref<UIError> _instance;

    Ref<GameObject> parent;  // the popup
    Ref<Button> back;        // dismisses it
    Ref<Text> content;       // the stack trace

    bool IsShown() const { return parent && parent->ActiveSelf(); }
    float storedTimeScale() const { return timeScale; }

protected:
    void Awake() override { _instance = this; }
    void Start() override;
    void OnDestroy() override;

private:
    void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
    void Back();

    float timeScale = 1;  // restored by Back
    int _subscription = 0;
};

}  // namespace game
