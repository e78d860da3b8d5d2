// The main menu: the version, a quit button and a start button. Start loads the game scene in the
// background behind the loading screen; the bar grows with the load and the scene switches once the
// load is ready. A load that cannot start or fails puts the menu back to idle.
#pragma once

#include <memory>
#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "game/core/UIBase.h"

namespace game {

class UIMenu final : public UIBase {
    ENGINE_COMPONENT(UIMenu)
public:
    static inline Ref<UIMenu> _instance;

    void Init() override;
    void Enable() override {}
    void Disable() override {}

    static constexpr float BAR_WIDTH = 1920;  // canvas units: the full bar
    static constexpr float BAR_HEIGHT = 10;

    // Scene references --------------------------------------------------------------------------
    Ref<Text> version;
    Ref<GameObject> challenge;   // set up in the scene; the menu leaves it alone
    Ref<Button> btn1;            // quit
    Ref<Button> btn2;            // start the game
    Ref<GameObject> load;        // the loading screen
    Ref<RectTransform> progres;  // the bar; only its size is set
    Ref<Text> loadText;          // optional: what the load is doing
    std::string gameScene = "Game";

    // Read-outs for tests and the headless runner.
    bool loading() const { return _loadState; }
    float asyncProgress() const { return _asyncProgress; }

protected:
    void Update() override;

private:
    void Challenge();
    void Quit();
    void ShowLoadText(const std::string& step);

    std::shared_ptr<AsyncOperation> _async;
    float _asyncProgress = 0;
    bool _loadState = false;
};

}  // namespace game
