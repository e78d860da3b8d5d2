// The daily supply drop: lays out a fresh set of loot containers when first run and every morning
// after a night. This is the part the survival clock relies on; the containers and their placement
// come with the loot.
#pragma once

#include "game/core/Engine.h"

namespace game {

class Drop final : public Component {
    ENGINE_COMPONENT(Drop)
public:
    AudioClipPtr clip;  // set up with the scene; the drop itself does not play it

    // Re-arms every container.
    void Init();

    int initCount() const { return _initCount; }  // layouts made in this scene, the first run's included

protected:
    void Start() override { Init(); }

private:
    int _initCount = 0;
};

}  // namespace game
