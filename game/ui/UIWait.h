// The wait bar: fills over a number of seconds of game time, then runs its completion action and
// hides. It stands for every action that takes time (eating, reloading, searching a container).
// Sits on the bar's own object, which is shown only while a wait runs.
#pragma once

#include <functional>
#include <string>

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "game/core/RegisteredInstance.h"
#include "game/core/UIBase.h"

namespace game {

class UIWait final : public UIBase, public RegisteredInstance<UIWait, "UIWait", "wait bar"> {
    ENGINE_COMPONENT(UIWait)
public:
    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    // Starts a wait of `seconds` with `action` and `caption`; a running wait is replaced and its
    // action never runs.
    static void Show(float seconds, std::function<void()> action, const std::string& caption);
    // Hides the bar; the current action never runs.
    static void Hidden();

    Ref<Image> waitImage;  // the bar, fillAmount 0..1
    Ref<Text> waitText;    // the caption

    float curTime() const { return float(_curTime); }
    float targetTime() const { return _targetTime; }

protected:
    void Update() override;

private:
    std::function<void()> _waitCallBack;  // completion action of the current wait, may be empty
    double _curTime = 0;    // game seconds elapsed in the current wait (double: float sums slip a frame by 2 s)
    float _targetTime = 0;  // game seconds the current wait lasts
    int _waitNumber = 0;    // counts Show calls, so a completion that starts a new wait keeps it
};

}  // namespace game
