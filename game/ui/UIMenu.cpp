#include "game/ui/UIMenu.h"

#include <cmath>

namespace game {

void UIMenu::Init() {
    _instance = this;
    // The menu, and every game started from it, begins with time running, whatever the last game
    // left behind (a settings sheet or an error popup open when the player left).
    Time::SetTimeScale(1);
    if (version) version->text = App::version();
    if (btn1) btn1->onClick.AddListener([this] { Quit(); });
    if (btn2) btn2->onClick.AddListener([this] { Challenge(); });
}

void UIMenu::Challenge() {
    _loadState = true;
    _asyncProgress = 0;
    _async = App::LoadSceneAsync(gameScene);
    _async->allowSceneActivation = false;
    if (load) load->SetActive(true);
    if (progres) progres->sizeDelta = {0, BAR_HEIGHT};
    ShowLoadText(_async->stepLabel());
}

void UIMenu::Quit() { App::Quit(); }

void UIMenu::Update() {
    if (!_loadState || !_async) return;
    if (_async->failed()) {
        // Nothing will come of it: back to idle, so the player is not left watching a frozen bar.
        Log::Info("UIMenu: the game scene '" + gameScene + "' could not be loaded");
        _loadState = false;
        _async.reset();
        if (load) load->SetActive(false);
        return;
    }
    _asyncProgress = _async->progress();
    float width = _asyncProgress * BAR_WIDTH;
    if (_asyncProgress >= AsyncOperation::READY_PROGRESS) {
        _asyncProgress = 1;
        width = BAR_WIDTH;
    }
    if (progres) progres->sizeDelta = {width, BAR_HEIGHT};
    ShowLoadText(_async->stepLabel());
    if (_asyncProgress >= 1) {
        _loadState = false;
        _async->allowSceneActivation = true;
        _async.reset();
    }
}

void UIMenu::ShowLoadText(const std::string& step) {
    if (!loadText) return;
    int percent = int(std::lround(_asyncProgress * 100));
    loadText->text =
        step.empty() ? "Loading " + std::to_string(percent) + "%" : step + "... " + std::to_string(percent) + "%";
}

}  // namespace game
