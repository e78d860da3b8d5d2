/*
 * The static calls act on the registered bar and return early without one; Update advances the
 * wait, and Show resets time, action and caption together so that nothing of a replaced wait is
 * left.
 */
#include "game/ui/UIWait.h"

#include "engine/time/FrameTimer.h"

namespace game {

void UIWait::Show(float seconds, std::function<void()> action, const std::string& caption) {
    UIWait* p = Registered("Show");
    if (!p) return;
    p->gameObject()->SetActive(true);
    p->_waitCallBack = std::move(action);
    p->_targetTime = seconds;
    p->_curTime = 0;
    ++p->_waitNumber;
    if (Image* bar = p->waitImage.Get()) bar->fillAmount = 0;
    if (Text* t = p->waitText.Get()) t->text = caption;
}

void UIWait::Hidden() {
    UIWait* p = Registered("Hidden");
    if (!p) return;
    p->gameObject()->SetActive(false);
    p->_waitCallBack = nullptr;
}

void UIWait::Update() {
    _curTime += Time::deltaTime();
    const bool done = HasElapsed(_curTime, _targetTime);
    if (Image* bar = waitImage.Get()) bar->fillAmount = done ? 1.0f : float(_curTime / _targetTime);
    if (!done) return;
    int finishing = _waitNumber;
    // Moved out and cleared before the call, because the action may call Show, which stores a new
    // one in the same member.
    std::function<void()> action = std::move(_waitCallBack);
    _waitCallBack = nullptr;
    if (action) action();
    // An action that started a new wait keeps the bar up for it.
    if (_waitNumber == finishing) gameObject()->SetActive(false);
}

}  // namespace game
