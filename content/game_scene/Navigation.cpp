#include "content/game_scene/GameScene.h"
#include "engine/nav/NavMeshWorld.h"

namespace content {

void BuildNavigation(GameSceneParts& parts) {
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2.0f;
    settings.agentMaxClimb = 0.9f;
    settings.minWalkableY = 0.3f;  // the sea's edge: nothing walks under the water
    // The bake is the heaviest part of the scene's start-up: a load step, so the menu's bar moves
    // while it runs. It reads the colliders the builders made, so it comes after every builder.
    engine::Scene* scene = parts.scene;
    scene->AddLoadStep(
        "Laying the paths", [scene, settings] { scene->System<engine::NavMeshWorld>().Bake(settings); }, 3);
}

}  // namespace content
