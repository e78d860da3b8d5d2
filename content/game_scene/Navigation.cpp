#include "content/game_scene/GameScene.h"
#include "engine/nav/NavMeshWorld.h"

namespace content {

void BuildNavigation(GameSceneParts& parts) {
    engine::NavMeshBuildSettings settings;
    settings.agentRadius = 0.5f;
    settings.agentHeight = 2.0f;
    settings.agentMaxClimb = 0.9f;
    settings.minWalkableY = 0.3f;  // the sea's edge: nothing walks under the water
    // Half-unit voxels: building pieces stand on whole units, so they still carve cleanly, and the
    // island's 600 000 square units bake in 0.18 s on 15 threads and 0.34 s on 2 (0.4 took 0.30
    // and 0.61 s), keeping the scene's start-up well inside a second and a half on two cores.
    settings.cellSize = 0.5f;
    // The bake is the heaviest part of the scene's start-up: a load step, so the menu's bar moves
    // while it runs. It reads the colliders the builders made when it runs, after every builder. Its
    // tiles build on their own thread while the next step runs on this one; EndNavigation's step
    // waits for them.
    engine::Scene* scene = parts.scene;
    scene->AddLoadStep(
        "Laying the paths", [scene, settings] { scene->System<engine::NavMeshWorld>().StartBake(settings); }, 1);
}

void EndNavigation(GameSceneParts& parts) {
    engine::Scene* scene = parts.scene;
    scene->AddLoadStep(
        "Walking the paths", [scene] { scene->System<engine::NavMeshWorld>().FinishBake(); }, 2);
}

}  // namespace content
