/*
 * Picks the wording for the control scheme once at start, then hides or shows the hint's parts as
 * covering panels come and go, and switches its object off when its time in view runs out.
 */
#include "game/ui/UIStartHint.h"

#include <algorithm>

#include "game/player/PlayerMovement.h"

namespace game {

void UIStartHint::Start() {
    _desktop = PlayerMovement::useKeyboard;
    if (Text* t = controlsText.Get()) t->text = _desktop ? desktopControls : touchControls;
    if (Button* b = dismiss.Get()) b->onClick.AddListener([this] { gameObject()->SetActive(false); });
    Place(false);
}

void UIStartHint::Update() {
    const bool covered = std::any_of(coveredBy.begin(), coveredBy.end(),
                                     [](const Ref<GameObject>& g) { return g.Get() && g->ActiveInHierarchy(); });
    // Only on a change, so the objects are not switched again each frame.
    if (covered != _covered) Place(covered);
    if (covered) return;
    _elapsed += Time::deltaTime();
    if (_elapsed >= showSeconds) gameObject()->SetActive(false);
}

void UIStartHint::Place(bool covered) {
    _covered = covered;
    if (GameObject* b = box.Get()) b->SetActive(!covered);
    if (GameObject* zones = touchZones.Get()) zones->SetActive(!covered && !_desktop);
}

}  // namespace game
