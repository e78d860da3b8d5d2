#include "content/game_scene/GameScene.h"

namespace content {

void BuildGameScene(engine::Scene& scene) {
    GameSceneParts parts;
    parts.scene = &scene;
    BuildServices(parts);
    BuildWorld(parts);
    BuildPlayer(parts);
    BuildHud(parts);
    LinkPlayerToHud(parts);
    if (GameSceneSettings::ocean) BuildOcean(parts);
}

}  // namespace content
