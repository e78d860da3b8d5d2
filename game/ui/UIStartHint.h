// The hint at the start of each game: the two touch zones (walk on the left half, look on the
// right) and the controls, in the words of the control scheme in use. It goes when dismissed or
// after `showSeconds` of play in view; touches pass through it except on its button. While a panel
// that covers the screen's middle is open (the inventory view, the catalogue) the hint steps aside,
// since those panels are translucent and its text would show through theirs, and its time stands
// still until they close.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class UIStartHint final : public Component {
    ENGINE_COMPONENT(UIStartHint)
public:
    Ref<Button> dismiss;
    Ref<Text> controlsText;
    Ref<GameObject> box;                     // the box of controls with the button
    Ref<GameObject> touchZones;              // the two half-screen zones, shown only in the touch scheme
    std::vector<Ref<GameObject>> coveredBy;  // panels that put the hint aside while shown
    std::string touchControls, desktopControls;
    float showSeconds = 14;  // game seconds in view

    // Not dismissed yet (it may be stepping aside for a panel).
    bool shown() const { return gameObject()->ActiveSelf(); }
    // Drawn now: not dismissed and no covering panel open.
    bool inView() const { return shown() && !_covered; }

protected:
    void Start() override;
    void Update() override;

private:
    void Place(bool covered);

    float _elapsed = 0;
    bool _desktop = false, _covered = false;
};

}  // namespace game
