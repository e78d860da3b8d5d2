// The axe: a strike with its animation and sound at most once a second. It casts no ray and
// affects nothing in the world.
#pragma once

#include "game/items/ToolItem.h"

namespace game {

class AxeTool final : public ToolItem {
    ENGINE_COMPONENT(AxeTool)
public:
    AxeTool() = default;

    AudioClipPtr attackClip;  // played with each strike

    static constexpr float STRIKE_INTERVAL = 1.0f;         // seconds
    static constexpr const char* STRIKE_STATE = "Strike";  // animator state

    void FireBtnEvent() override;
    void SelectItem(Transform* holder) override;

protected:
    void Awake() override;
};

}  // namespace game
