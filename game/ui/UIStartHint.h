// The hint at the start of each game: the two touch zones (walk on the left half, look on the
// right) and the controls, in the words of the control scheme in use. It goes when dismissed or
// after `showSeconds` of play; touches pass through it except on its button.
#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class UIStartHint final : public Component {
    ENGINE_COMPONENT(UIStartHint)
public:
    Ref<Button> dismiss;
    Ref<Text> controlsText;
    Ref<GameObject> touchZones;  // the two half-screen zones, shown only in the touch scheme
    std::string touchControls, desktopControls;
    float showSeconds = 14;  // game seconds

    bool shown() const { return gameObject()->ActiveSelf(); }

protected:
    void Start() override;
    void Update() override;

private:
    float _elapsed = 0;
};

}  // namespace game
