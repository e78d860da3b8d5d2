// The view from below the sea: each frame, after the camera has moved, compares the camera's
// height with the water surface over it and tells the renderer whether it looks through water.
#pragma once

#include "game/core/Engine.h"
#include "game/ocean/WavesGenerator.h"

namespace content {

class UnderwaterView final : public engine::Component {
    ENGINE_COMPONENT(UnderwaterView)
public:
    // The simulated sea whose surface counts; none (or one without GPU compute): the flat sea at 0.
    engine::Ref<game::WavesGenerator> waves;

protected:
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace content
