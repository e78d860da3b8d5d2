#include "content/game_scene/Underwater.h"

#include "engine/render/RenderSettings.h"

namespace content {

void UnderwaterView::LateUpdate() {
    const engine::Vector3 eye = transform()->Position();
    const game::WavesGenerator* sea = waves.Get();
    const float surface = sea ? sea->GetWaterHeight(eye) : 0.0f;
    engine::RenderSettings::underwater = eye.y < surface;
}

void UnderwaterView::OnDisable() { engine::RenderSettings::underwater = false; }

}  // namespace content
