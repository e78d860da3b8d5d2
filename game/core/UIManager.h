// The panel registry: at creation it finds every panel (UIBase) of the scene, inactive ones too,
// initialises each once and registers it under its object's name. Panel names are unique per scene.
#pragma once

#include <string>
#include <unordered_map>

#include "game/core/UIBase.h"

namespace game {

class UIManager final : public Component {
    ENGINE_COMPONENT(UIManager)
public:
    static inline Ref<UIManager> _instance;

    // The panel registered under `name`; an unknown name is logged and gives null.
    static UIBase* GetUI(const std::string& name);
    static void Enable(const std::string& name);
    static void Disable(const std::string& name);

protected:
    void Awake() override;

private:
    std::unordered_map<std::string, Ref<UIBase>> _uiDic;  // object name → panel
};

}  // namespace game
