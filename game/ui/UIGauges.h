// Makes hunger and thirst felt before health drains: the food and water labels turn from their
// normal colour to a warning colour and pulse while their reserve is below a fifth.
#pragma once

#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class UIGauges final : public Component {
    ENGINE_COMPONENT(UIGauges)
public:
    static constexpr float LOW = 0.2f;       // reserve below which a label warns
    static constexpr float PULSE_HZ = 1.5f;  // pulses per second of game time

    Ref<Text> foodText, waterText;
    Color normal{0.94f, 0.95f, 0.93f, 1};
    Color warning{1.0f, 0.36f, 0.26f, 1};

    // The colour a label shows for `reserve` (0..1) at game time `seconds`.
    Color ColorFor(float reserve, double seconds) const;

protected:
    void Update() override;
};

}  // namespace game
