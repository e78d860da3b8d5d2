#include "game/ui/UIGauges.h"

#include <cmath>

#include "game/player/PlayerState.h"

namespace game {

Color UIGauges::ColorFor(float reserve, double seconds) const {
    if (reserve >= LOW) return normal;
    // Between the warning colour and a dimmer one, in time with the pulse; deeper when nearly empty.
    float wave = 0.5f + 0.5f * float(std::sin(seconds * PULSE_HZ * 6.283185307179586));
    float dim = 0.45f + 0.55f * wave;
    return {warning.r * dim + normal.r * (1 - dim) * 0.3f, warning.g * dim, warning.b * dim, 1};
}

void UIGauges::Update() {
    PlayerState* state = PlayerState::_instance.Get();
    if (!state) return;
    double t = Time::time();
    if (Text* food = foodText.Get()) food->color = ColorFor(state->food(), t);
    if (Text* water = waterText.Get()) water->color = ColorFor(state->water(), t);
}

}  // namespace game
