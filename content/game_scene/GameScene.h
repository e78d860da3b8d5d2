// The game scene: what a level editor would hold, built by code. Each part has its own file and
// runs in the order below; later parts read what earlier ones recorded in GameSceneParts.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Scene.h"

namespace content {

struct GameSceneParts {
    engine::Scene* scene = nullptr;
    engine::Ref<engine::GameObject> services;      // AudioManager (with the shared source), CoroutineManager, ...
    engine::Ref<engine::GameObject> sun;           // the sun the clock turns and switches off at night
    engine::Ref<engine::GameObject> terrain;       // the island, ground tag
    engine::Ref<engine::GameObject> seabed;        // the ground under the sea, drawn only from below the surface
    engine::Ref<engine::GameObject> player;        // character controller and movement
    engine::Ref<engine::GameObject> playerCamera;  // child of the player at eye height
    engine::Ref<engine::GameObject> canvas;        // root of the HUD and panels
    engine::Ref<engine::GameObject> reticle;       // the crosshair on the canvas (BuildHud); LinkPlayerToHud wires it
    engine::Ref<engine::GameObject> catalogue;     // the ItemManager with every item template (BuildCatalogue)
    engine::Ref<engine::GameObject> enemyManager;  // the spawner with the enemy template and spawn points
};

// How the next game scene is built. The sea's GPU simulation is most of a frame on a software
// renderer, so scenes built for tests leave it out unless a test asks for it; the game itself
// (window or headless run) turns it on before loading the game scene.
struct GameSceneSettings {
    static inline bool ocean = false;  // BuildOcean runs
    // The spawner gets its enemy template and the spawn points round the shore. Off while the
    // player has nothing to fight with: a night then passes without enemies.
    static inline bool enemies = false;
    // The sea's cascade size when above 0, kept whatever the first frames cost (runs that must draw alike).
    static inline int seaSize = 0;
};

void BuildGameScene(engine::Scene& scene);

void BuildServices(GameSceneParts& parts);    // Services.cpp: shared services and empty scene components
void BuildWorld(GameSceneParts& parts);       // World.cpp: island terrain, rocks and trees, sun, sea
void BuildNavigation(GameSceneParts& parts);  // Navigation.cpp: the navigation mesh of the static world
void EndNavigation(GameSceneParts& parts);    // Navigation.cpp: the step that ends the bake
void BuildPlayer(GameSceneParts& parts);      // Player.cpp: the player with its camera
void BuildHud(GameSceneParts& parts);         // Hud.cpp: canvas, status labels, panels, survival state
void BuildCrates(GameSceneParts& parts);      // Crates.cpp: the supply crates the morning drop sends down
void BuildScenery(GameSceneParts& parts);     // Scenery.cpp: tree yaws, the weather mast, the probe
void BuildCatalogue(GameSceneParts& parts);   // Catalogue.cpp: the item templates with their models and icon atlas
void BuildItemHud(GameSceneParts& parts);     // ItemHud.cpp: quick bar, backpack, action controls, joystick, start hint
void BuildSettings(GameSceneParts& parts);    // Settings.cpp: the pause button and the settings sheet
void LinkPlayerToHud(GameSceneParts& parts);  // Player.cpp: the camera's reticle (made here if the HUD has none)
void BuildOcean(GameSceneParts& parts);       // Ocean.cpp: the waves generator
void BuildEnemies(GameSceneParts& parts);
void ArmTraps(GameSceneParts& parts);  // Traps.cpp: the catalogue's trap pieces hurt and slow   // Enemies.cpp: enemy
                                       // template, spawn points round the shore, spawner
void BuildAds(GameSceneParts& parts);  // Ads.cpp: the video-ad button on the HUD and its controller

}  // namespace content
