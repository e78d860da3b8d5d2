// The settings panel of the game screen: the pause button at the top-right edge and the settings
// sheet it opens, which dims and blocks the whole game below it. Both sit under the hint panel, so
// the leave-game question shows above the sheet.
#include <string>

#include "content/Scenes.h"
#include "content/UiKit.h"
#include "content/game_scene/GameScene.h"
#include "engine/gui/Slider.h"
#include "game/ui/UILeft.h"
#include "game/ui/UIStartHint.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

constexpr Color SLIDER_TRACK{0.16f, 0.19f, 0.22f, 1};
constexpr Color SLIDER_FILL{0.95f, 0.72f, 0.20f, 1};

// A captioned slider row in the sheet's box: caption on the left, the bar, the value on the right.
Slider* SliderRow(Transform* box, const std::string& name, const std::string& caption, float y, float minValue,
                  float maxValue, Ref<Text>& valueText) {
    Label(name + "Caption", box, CENTER, {-300, y}, {260, 60}, caption, 36, TextAnchor::MiddleLeft);
    Image* track = Panel(name, box, CENTER, {60, y}, {440, 56}, SLIDER_TRACK);
    Image* fill = Panel("Fill", track->transform(), CENTER, {}, {}, SLIDER_FILL);
    fill->rectTransform()->Stretch(6);
    fill->raycastTarget = false;
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->fillImage = fill;
    valueText = Label(name + "Value", box, CENTER, {350, y}, {140, 60}, "", 36, TextAnchor::MiddleRight);
    return slider;
}

}  // namespace

void BuildSettings(GameSceneParts& parts) {
    Transform* canvas = parts.canvas->transform();
    RectTransform* root = Element("UILeft", canvas, CENTER, {}, {});
    root->Stretch();
    auto* panel = root->gameObject()->AddComponent<game::UILeft>();
    panel->menuScene = MENU_SCENE;
    if (parts.services) panel->audioSource = parts.services->GetComponent<AudioSource>();

    Image* sheet = Panel("Settings", root->transform(), CENTER, {}, {}, Color(0, 0, 0, 0.55f));
    sheet->rectTransform()->Stretch();  // takes every touch while open: the game below is still
    panel->setObj = sheet->gameObject();
    Image* box = Panel("Box", sheet->transform(), CENTER, {}, {980, 640}, PANEL);
    Transform* b = box->transform();
    Label("Title", b, CENTER, {0, 240}, {900, 90}, "Paused", 64)->bold = true;
    panel->volumeSlider = SliderRow(b, "Volume", "Volume", 100, 0, 1, panel->volumeText);
    panel->fovSlider = SliderRow(b, "Sensitivity", "Look speed", -10, 0.2f, 3, panel->fovText);
    Button* resume = TextButton("Resume", b, CENTER, {-210, -200}, {380, 120}, "Resume");
    panel->back = TextButton("Leave", b, CENTER, {210, -200}, {380, 120}, "Leave game", BUTTON_QUIET);
    sheet->gameObject()->SetActive(false);

    // The pause button stays above the sheet: the same button closes it.
    Image* pause = Panel("Pause", root->transform(), TOP_RIGHT, {-24, -24}, {104, 104}, CHIP);
    for (float x : {-17.0f, 17.0f})
        Panel("Bar", pause->transform(), CENTER, {x, 0}, {18, 52}, TEXT)->raycastTarget = false;
    auto* set = pause->gameObject()->AddComponent<Button>();
    panel->set = set;
    Ref<Button> setRef(set);
    resume->onClick.AddListener([setRef] {
        if (setRef) setRef->Click();
    });

    // Under the hint panel, whose question must show above the sheet, and above everything else
    // built so far. The start hint steps aside while the sheet is open, as its text would run
    // through the sheet's.
    if (Transform* hint = canvas->Find("UIHint")) root->transform()->SetSiblingIndex(hint->GetSiblingIndex());
    if (auto* start = parts.scene->FindObjectOfType<game::UIStartHint>(true))
        start->coveredBy.push_back(sheet->gameObject());
}

}  // namespace content
