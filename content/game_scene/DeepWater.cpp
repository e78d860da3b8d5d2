/*
 * Compares the sea's surface with the height of the player's feet each frame and switches the
 * banner only when the answer changes. The builder hides the new banner to agree with the
 * component's starting state.
 */
#include "content/game_scene/DeepWater.h"

#include "content/UiKit.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Underwater.h"

namespace content {

void DeepWaterWarning::Update() {
    const engine::Vector3 eye = transform()->Position();
    const game::WavesGenerator* sea = waves.Get();
    const float surface = sea ? sea->GetWaterHeight(eye) : 0.0f;
    // With the sea at 0, an eye at 0.5 puts the feet at -1.2: 1.2 units of water, over the limit
    // of 1.
    const bool warning = surface - (eye.y - eyeHeight) > WARNING_DEPTH;
    if (warning == _warning) return;
    _warning = warning;
    if (engine::GameObject* b = banner.Get()) b->SetActive(warning);
}

// The flag is cleared with the banner; left true, it would make Update return early after
// re-enabling and keep the banner hidden in deep water.
void DeepWaterWarning::OnDisable() {
    _warning = false;
    if (engine::GameObject* b = banner.Get()) b->SetActive(false);
}

void BuildDeepWaterWarning(GameSceneParts& parts) {
    engine::GameObject* eye = parts.playerCamera.Get();
    engine::GameObject* canvas = parts.canvas.Get();
    if (!eye || !canvas) return;
    using namespace ui;
    engine::Image* panel = Panel("DeepWaterWarning", canvas->transform(), {0.5f, 1}, {0, -150}, {980, 84},
                                 engine::Color(0.45f, 0.08f, 0.06f, 0.85f));
    Label("Text", panel->transform(), {0.5f, 0.5f}, {}, {940, 80}, DeepWaterTexts::WARNING, 38);
    panel->gameObject()->SetActive(false);
    auto* warning = eye->AddComponent<DeepWaterWarning>();
    warning->banner = panel->gameObject();
    // The view from under the water, with the seabed; the sea, when there is one, tells it the surface.
    eye->AddComponent<UnderwaterView>()->seabed = parts.seabed;
}

}  // namespace content
