// The settings panel at the edge of the game screen: its button opens and closes the settings
// sheet, which stops game time while it is open, with a volume slider for the scene's sound source
// and a look-sensitivity slider; a second button asks whether to leave the game for the menu. The
// chosen values are static: they last for the run and are applied again by every game scene.
//
// The sheet also opens on Esc and whenever the application loses the focus or is suspended (a
// call, the home button, another window taking the focus); it closes only when the player asks.
#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"
#include "game/core/UIBase.h"

namespace game {

class UILeft final : public UIBase {
    ENGINE_COMPONENT(UILeft)
public:
    static inline Ref<UILeft> _instance;
    static inline float va1 = 1;  // the remembered volume, 0..1
    static inline float va2 = 1;  // the remembered look sensitivity (PlayerCamera::rotaSpeed)

    void Init() override { _instance = this; }
    void Enable() override {}
    void Disable() override {}

    // Opens the sheet unless it is open already (Esc, focus loss and suspension use it).
    static void Pause();
    static bool IsOpen();

    // Scene references --------------------------------------------------------------------------
    Ref<Button> back;        // leave the game
    Ref<Button> set;         // open or close the sheet
    Ref<GameObject> setObj;  // the sheet
    Ref<Slider> volumeSlider;
    Ref<Slider> fovSlider;  // look sensitivity; the field of view is not touched
    Ref<AudioSource> audioSource;
    Ref<Text> volumeText;  // optional read-outs beside the sliders
    Ref<Text> fovText;
    std::string leaveQuestion = "Leave this game and go back to the menu?";
    std::string menuScene = "Menu";

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Volume(float v);
    void Fov(float v);
    void Set();
    void Back();

    int _lifecycleSubscription = 0;
};

}  // namespace game
