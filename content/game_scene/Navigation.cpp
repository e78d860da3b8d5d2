#include "content/game_scene/GameScene.h"
#include "engine/nav/NavMeshWorld.h"

namespace content {

void BuildNavigation(GameSceneParts& parts) {
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2.0f;
    settings.agentMaxClimb = 0.9f;
    settings.minWalkableY = 0.3f;  // the sea's edge: nothing walks under the water
    parts.scene->System<engine::NavMeshWorld>().Bake(settings);
}

}  // namespace content
