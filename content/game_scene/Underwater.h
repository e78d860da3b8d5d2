// The view from below the sea: each frame, after the camera has moved, compares the camera's
// height with the water surface over it and tells the renderer whether it looks through water,
// and shows the seabed only then (from above, the sea hides it).
#pragma once

#include "game/core/Engine.h"
#include "game/ocean/WavesGenerator.h"

namespace content {

class UnderwaterView final : public engine::Component {
    ENGINE_COMPONENT(UnderwaterView)
public:
    // The simulated sea whose surface counts; none (or one without GPU compute): the flat sea at 0.
    engine::Ref<game::WavesGenerator> waves;
    engine::Ref<engine::GameObject> seabed;  // active while the eye is under the surface; may be none

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show(bool underwater);
};

}  // namespace content
