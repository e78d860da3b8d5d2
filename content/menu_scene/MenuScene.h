// The menu scene: where the game starts and where the game returns to. Its builder makes the
// camera, the canvas with the main menu and its loading screen, then hands the parts to the menu
// advertising (MenuAds.cpp), which adds its own objects.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace content {

struct MenuSceneParts {
    engine::Scene* scene = nullptr;
    engine::Ref<engine::GameObject> canvas;  // root of the menu's interface (sorting order 0)
    engine::Ref<engine::GameObject> menu;    // the UIMenu panel
    engine::Ref<engine::GameObject> load;    // the loading screen, drawn over the menu
};

void BuildMenuScene(engine::Scene& scene);

// MenuAds.cpp: the menu's advertising, built after the menu; anything it shows sits on its own
// canvases above the menu's.
void BuildMenuAds(MenuSceneParts& parts);

}  // namespace content
