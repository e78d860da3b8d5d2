/*
 * Turns one height comparison into a flag that drives both the renderer and the seabed.
 */
#include "content/game_scene/Underwater.h"

#include "engine/render/RenderSettings.h"

namespace content {

void UnderwaterView::LateUpdate() {
    const engine::Vector3 eye = transform()->Position();
    const game::WavesGenerator* sea = waves.Get();
    const float surface = sea ? sea->GetWaterHeight(eye) : 0.0f;
    Show(eye.y < surface);
}

// The renderer's flag is global, so it would stay set after this component stops updating unless
// cleared here.
void UnderwaterView::OnDisable() { Show(false); }

void UnderwaterView::Show(bool underwater) {
    engine::RenderSettings::underwater = underwater;
    engine::GameObject* ground = seabed.Get();
    if (ground && ground->ActiveSelf() != underwater) ground->SetActive(underwater);
}

}  // namespace content
