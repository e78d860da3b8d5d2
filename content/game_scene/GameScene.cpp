#include "content/game_scene/GameScene.h"

#include "content/Diagnostics.h"
#include "content/game_scene/Combat.h"
#include "content/game_scene/DeepWater.h"
#include "engine/app/App.h"

namespace content {

namespace {
const bool keptDefaults =
    engine::App::KeepDefault(GameSceneSettings::ocean, GameSceneSettings::enemies, GameSceneSettings::seaSize);
}  // namespace

void BuildGameScene(engine::Scene& scene) {
    GameSceneParts parts;
    parts.scene = &scene;
    BuildServices(parts);
    BuildWorld(parts);
    BuildScenery(parts);
    BuildNavigation(parts);
    BuildPlayer(parts);
    BuildEnemies(parts);
    BuildHud(parts);
    BuildCatalogue(parts);
    BuildItemHud(parts);
    BuildDeepWaterWarning(parts);
    BuildCrates(parts);
    BuildSettings(parts);
    BuildDiagnostics();
    LinkPlayerToHud(parts);
    ArmTraps(parts);
    LinkHandAndHitMarker(parts);
    BuildAds(parts);
    if (GameSceneSettings::ocean) BuildOcean(parts);
}

}  // namespace content
