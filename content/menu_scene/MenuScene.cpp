#include "content/menu_scene/MenuScene.h"

#include "content/Scenes.h"
#include "content/UiKit.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"

namespace content {

using namespace engine;

void BuildMenuScene(Scene&) {
    GameObject* camera = GameObject::Create("MenuCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();

    // The title screen the game starts on and game over returns to.
    GameObject* canvas = ui::Canvas("MenuCanvas");
    Image* back = ui::Panel("Backdrop", canvas->transform(), {0.5f, 0.5f}, {}, {}, Color(0.05f, 0.10f, 0.14f, 1));
    back->rectTransform()->Stretch();
    back->raycastTarget = false;
    Text* title = ui::Label("Title", canvas->transform(), {0.5f, 0.5f}, {0, 200}, {1400, 180}, "Nightshore", 120);
    title->bold = true;
    ui::Label("Tagline", canvas->transform(), {0.5f, 0.5f}, {0, 80}, {1400, 70}, "Survive the nights on the island", 40,
              TextAnchor::MiddleCenter, ui::TEXT_DIM);
    Button* start = ui::TextButton("Start", canvas->transform(), {0.5f, 0.5f}, {0, -140}, {520, 140}, "Start");
    start->onClick.AddListener([] { App::LoadScene(GAME_SCENE); });
}

}  // namespace content
