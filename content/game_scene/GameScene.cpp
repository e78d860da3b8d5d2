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
    // The navigation bake's tiles build on threads of their own while the drawing is readied on this
    // one: after the fonts' bake, which wants every core, and ended before the sea measures its work.
    BuildNavigation(parts);
    // Once the land, the player and the HUD exist (and after the fonts' bake): their drawing is
    // readied before play; the sea readies its own after it is raised.
    scene.AddLoadStep(
        "Mixing the paints", [&scene] { engine::App::PrepareDrawing(scene); }, 2);
    EndNavigation(parts);
    if (GameSceneSettings::ocean) BuildOcean(parts);
}

}  // namespace content
