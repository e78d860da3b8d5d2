// The warning while wading into deep water: the game ends once the player's eyes sink below the
// drowning line, so a banner on the HUD says so while the water over the feet is deeper than a
// wade, and goes once the player is back in the shallows. Sits on the player's camera object.
#pragma once

#include "engine/gui/Text.h"
#include "game/core/Engine.h"
#include "game/ocean/WavesGenerator.h"

namespace content {

// The HUD's texts for the deep water.
struct DeepWaterTexts {
    static constexpr const char* WARNING = "Deep water! Turn back before you go under";
};

class DeepWaterWarning final : public engine::Component {
    ENGINE_COMPONENT(DeepWaterWarning)
public:
    static constexpr float WARNING_DEPTH = 1.0f;  // units of water over the feet that start the warning
    // The simulated sea whose surface counts; none (or one without GPU compute): the flat sea at 0.
    engine::Ref<game::WavesGenerator> waves;
    engine::Ref<engine::GameObject> banner;  // shown while warning
    float eyeHeight = 1.7f;                  // units from the feet up to this object

    bool Warning() const { return _warning; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool _warning = false;
};

struct GameSceneParts;

// The banner on the HUD canvas and the warning on the player's camera.
void BuildDeepWaterWarning(GameSceneParts& parts);

}  // namespace content
