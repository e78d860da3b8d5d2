/*
 * Builds the name-to-panel map once in Awake and routes Enable and Disable through GetUI, so a bad
 * name costs a log line and nothing else.
 */
#include "game/core/UIManager.h"

namespace game {

void UIManager::Awake() {
    _uiDic.clear();
    _instance = this;
    for (UIBase* ui : scene()->FindObjectsOfType<UIBase>(true)) {
        // Init runs before this panel is registered, so a GetUI call from it finds only panels
        // handled earlier.
        ui->Init();
        const std::string& name = ui->gameObject()->name;
        if (_uiDic.count(name))
            Log::Error("UIManager: two panels are named '" + name + "'; the later one is registered");
        _uiDic[name] = Ref<UIBase>(ui);
    }
}

UIBase* UIManager::GetUI(const std::string& name) {
    UIManager* m = _instance.Get();
    if (!m) {
        Log::Error("UIManager.GetUI('" + name + "'): no panel registry in this scene");
        return nullptr;
    }
    auto it = m->_uiDic.find(name);
    // A destroyed panel's entry reads as null, like an unknown name.
    UIBase* ui = it == m->_uiDic.end() ? nullptr : it->second.Get();
    if (!ui) Log::Error("UIManager.GetUI: no panel named '" + name + "'");
    return ui;
}

void UIManager::Enable(const std::string& name) {
    if (UIBase* ui = GetUI(name)) ui->Enable();
}

void UIManager::Disable(const std::string& name) {
    if (UIBase* ui = GetUI(name)) ui->Disable();
}

}  // namespace game
