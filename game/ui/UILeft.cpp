#include "game/ui/UILeft.h"

#include <cmath>
#include <cstdio>

#include "game/player/PlayerCamera.h"
#include "game/ui/UIHint.h"

namespace game {

namespace {
const bool keptDefaults = App::KeepDefault(UILeft::va1, UILeft::va2);

std::string Percent(float v) { return std::to_string(int(std::lround(v * 100))) + "%"; }
std::string Factor(float v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1fx", double(v));
    return buf;
}
}  // namespace

void UILeft::Start() {
    if (back) back->onClick.AddListener([this] { Back(); });
    if (set) set->onClick.AddListener([this] { Set(); });
    if (volumeSlider) {
        volumeSlider->onValueChanged = ActionList<float>();
        volumeSlider->onValueChanged.AddListener([this](float v) { Volume(v); });
    }
    if (fovSlider) {
        fovSlider->onValueChanged = ActionList<float>();
        fovSlider->onValueChanged.AddListener([this](float v) { Fov(v); });
    }
    Volume(va1);
    Fov(va2);
    // The sliders show the values in force, so that the first touch does not jump from a stale
    // position (setting them without notifying leaves the stored values as they are).
    if (volumeSlider) volumeSlider->SetValueWithoutNotify(va1);
    if (fovSlider) fovSlider->SetValueWithoutNotify(va2);
    // A game begins running, whatever the last one left (it may have been left with the sheet open).
    Time::SetTimeScale(1);
    PlayerCamera::canRota = true;
    if (setObj) setObj->SetActive(false);

    Ref<UILeft> self(this);
    _lifecycleSubscription = App::SubscribeLifecycle([self](App::LifecycleEvent e) {
        if (!self) return;
        if (e == App::LifecycleEvent::FocusLost || e == App::LifecycleEvent::Suspended) Pause();
    });
}

void UILeft::OnDestroy() {
    if (_lifecycleSubscription) App::UnsubscribeLifecycle(_lifecycleSubscription);
    _lifecycleSubscription = 0;
}

void UILeft::Update() {
    // Runs at time scale 0 too: the frame hooks do, only game time stands still.
    if (Input::GetKeyDown(KeyCode::Escape)) Set();
}

void UILeft::Volume(float v) {
    if (audioSource) audioSource->volume = v;
    va1 = v;
    if (volumeText) volumeText->text = Percent(v);
}

void UILeft::Fov(float v) {
    PlayerCamera::rotaSpeed = v;
    va2 = v;
    if (fovText) fovText->text = Factor(v);
}

void UILeft::Set() {
    if (!setObj) return;
    const bool show = !setObj->ActiveSelf();
    setObj->SetActive(show);
    Time::SetTimeScale(show ? 0.0f : 1.0f);
    PlayerCamera::canRota = !show;
}

void UILeft::Back() {
    std::string scene = menuScene;
    UIHint::Show1(leaveQuestion, [scene] { App::LoadScene(scene); });
}

void UILeft::Pause() {
    UILeft* panel = _instance.Get();
    if (panel && panel->setObj && !panel->setObj->ActiveSelf()) panel->Set();
}

bool UILeft::IsOpen() {
    UILeft* panel = _instance.Get();
    return panel && panel->setObj && panel->setObj->ActiveSelf();
}

}  // namespace game
