// The frame counter: frames per second of real time, refreshed every `updateInterval` real
// seconds, so it keeps counting while the game is paused.
#pragma once

#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class FPS final : public Component {
    ENGINE_COMPONENT(FPS)
public:
    Ref<Text> fpsTarget;
    float updateInterval = 0.5f;  // real seconds between refreshes
    float fps = 0;                // the last measured rate

protected:
    void Start() override;
    void Update() override;

private:
    double lastInterval = 0;  // real time of the last refresh
    int frames = 0;           // frames since then
};

}  // namespace game
