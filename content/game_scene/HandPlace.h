// Where the hand anchor holds the item in hand. On a small phone's canvas (narrower than 1900
// units: the quick bar keeps its slots a thumb's width, so it reaches past 62% of the screen's
// width, where a gun at the hip is drawn) the hip hold moves right until the gun clears the bar's
// end; aiming brings the gun back to the anchor's own place in a short glide, so the sights stay on
// the middle of the screen. Elsewhere the anchor stays where the hand's poses were made for.
#pragma once

#include <algorithm>

#include "engine/gui/Canvas.h"
#include "engine/time/Time.h"
#include "game/core/Engine.h"
#include "game/inventory/UIQuick.h"
#include "game/items/GunItem.h"

namespace content {

class HandPlace final : public engine::Component {
    ENGINE_COMPONENT(HandPlace)
public:
    static constexpr float NARROW_CANVAS = 1900;  // canvas units
    static constexpr float GLIDE_SECONDS = 0.15f;

    engine::Vector3 home;                // the anchor's place in the eye's frame
    engine::Vector3 narrowShift;         // added at the hip on a narrow canvas
    engine::Ref<engine::Canvas> canvas;  // the HUD's canvas, whose width decides

    float weight() const { return _weight; }

protected:
    void LateUpdate() override {
        const engine::Canvas* c = canvas.Get();
        const bool narrow = c && c->CanvasRect().width < NARROW_CANVAS;
        const auto* gun = dynamic_cast<const game::GunItem*>(game::UIQuick::CurrentItem());
        const float target = narrow && !(gun && gun->aimAt) ? 1.0f : 0.0f;
        const float step = engine::Time::deltaTime() / GLIDE_SECONDS;
        _weight = _weight < target ? std::min(target, _weight + step) : std::max(target, _weight - step);
        // At once when the canvas changes, so a resized window does not glide.
        if (narrow != _narrow) _weight = target, _narrow = narrow;
        transform()->SetLocalPosition(home + narrowShift * _weight);
    }

private:
    float _weight = 0;
    bool _narrow = false;
};

}  // namespace content
