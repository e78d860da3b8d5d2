// Keeps the on-screen controls from reading through the inventory view and the catalogue. Their
// parts are translucent and drawn over the controls, and they take the touches on their area, so a
// control under one can be neither pressed nor properly seen: it only showed through as clutter (a
// fire button behind the backpack's slots). While a part is shown, every control whose rectangle
// reaches under it is not drawn; a control the parts leave clear stays drawn and pressable.
//
// Only the drawing is switched (the Graphic components of the control's subtree). Which controls
// are shown at all is the action controls' business and stays theirs: a control they show or hide
// while it is covered takes that state when the view closes. A finger already holding a covered
// control still lifts it: the release goes to the control it pressed.
#pragma once

#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/RectTransform.h"
#include "game/core/Engine.h"

namespace content {

class CoveredControls final : public engine::Component {
    ENGINE_COMPONENT(CoveredControls)
public:
    std::vector<engine::Ref<engine::GameObject>> covers;       // the view's parts and the catalogue
    std::vector<engine::Ref<engine::RectTransform>> controls;  // each control's root

protected:
    void Start() override;
    void LateUpdate() override;

private:
    struct Control {
        engine::Ref<engine::RectTransform> rect;
        std::vector<engine::Ref<engine::Graphic>> graphics;  // its subtree's, inactive ones too
        bool covered = false;
    };
    bool UnderAShownCover(const engine::RectTransform& control) const;

    std::vector<Control> _controls;
    std::vector<engine::Rect> _shown;  // this frame's shown covers, screen pixels; reused
};

// After BuildItemHud's action controls and the catalogue: the covers and the controls they hide.
void BuildCoveredControls(engine::Transform* canvas);

}  // namespace content
