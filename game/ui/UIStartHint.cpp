#include "game/ui/UIStartHint.h"

#include "game/player/PlayerMovement.h"

namespace game {

void UIStartHint::Start() {
    bool desktop = PlayerMovement::useKeyboard;
    if (Text* t = controlsText.Get()) t->text = desktop ? desktopControls : touchControls;
    if (GameObject* zones = touchZones.Get()) zones->SetActive(!desktop);
    if (Button* b = dismiss.Get()) b->onClick.AddListener([this] { gameObject()->SetActive(false); });
}

void UIStartHint::Update() {
    _elapsed += Time::deltaTime();
    if (_elapsed >= showSeconds) gameObject()->SetActive(false);
}

}  // namespace game
