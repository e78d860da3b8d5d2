#include "content/menu_scene/MenuScene.h"

#include "content/Diagnostics.h"
#include "content/Scenes.h"
#include "content/UiKit.h"
#include "engine/app/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/UIManager.h"
#include "game/ui/UIMenu.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

constexpr Color SEA_DUSK{0.16f, 0.34f, 0.44f, 1};
// Behind the menu: the open sea under the evening sky, the sun low ahead.
void BuildBackdrop() {
    GameObject* camera = GameObject::Create("MenuCamera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 6, 0});
    camera->transform()->SetEulerAngles({-4, 0, 0});  // a little above the horizon
    camera->AddComponent<Camera>();

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({6, 200, 0});  // shining back at the view from low ahead: evening
    sun->AddComponent<Light>()->intensity = 0.8f;

    GameObject* sea = GameObject::Create("Sea");
    sea->AddComponent<MeshRenderer>(Primitives::Plane(6000, SEA_DUSK), std::make_shared<Material>(nullptr, "MenuSea"));
}

// The loading screen covers the whole menu (its buttons too) while the game scene loads. The bar
// runs along the bottom edge from the left; the code sets only its size.
GameObject* BuildLoadingScreen(Transform* canvas, game::UIMenu& menu) {
    Image* screen = Panel("Load", canvas, CENTER, {}, {}, Color(0.03f, 0.06f, 0.09f, 1));
    screen->rectTransform()->Stretch();  // takes every touch: nothing below can be pressed
    Text* title = Label("Title", screen->transform(), CENTER, {0, 120}, {1400, 160}, "Nightshore", 110);
    title->bold = true;
    Label("Hint", screen->transform(), CENTER, {0, -20}, {1500, 60}, "Build walls before dark. They come at 19:00.", 38,
          TextAnchor::MiddleCenter, TEXT_DIM);
    menu.loadText = Label("Status", screen->transform(), BOTTOM, {0, 44}, {1400, 56}, "", 34);

    Image* track = Panel("Track", screen->transform(), BOTTOM_LEFT, {0, 0}, {1920, game::UIMenu::BAR_HEIGHT},
                         Color(1, 1, 1, 0.12f));
    track->raycastTarget = false;
    Image* bar = Panel("Progress", screen->transform(), BOTTOM_LEFT, {0, 0}, {0, game::UIMenu::BAR_HEIGHT},
                       Color(0.95f, 0.72f, 0.20f, 1));
    bar->raycastTarget = false;
    menu.progres = bar->rectTransform();
    screen->gameObject()->SetActive(false);
    return screen->gameObject();
}

}  // namespace

void BuildMenuScene(Scene& scene) {
    MenuSceneParts parts;
    parts.scene = &scene;

    BuildBackdrop();

    GameObject* canvas = ui::Canvas("MenuCanvas");
    parts.canvas = canvas;
    Transform* c = canvas->transform();
    // A dusky veil over the sea keeps the title and buttons easy to read.
    Image* veil = Panel("Veil", c, CENTER, {}, {}, Color(0.02f, 0.04f, 0.07f, 0.35f));
    veil->rectTransform()->Stretch();
    veil->raycastTarget = false;

    RectTransform* root = Element("UIMenu", c, CENTER, {}, {});
    root->Stretch();
    auto* menu = root->gameObject()->AddComponent<game::UIMenu>();
    menu->gameScene = GAME_SCENE;
    parts.menu = root->gameObject();
    Transform* m = root->transform();

    Text* title = Label("Title", m, CENTER, {0, 220}, {1400, 180}, "Nightshore", 120);
    title->bold = true;
    Label("Tagline", m, CENTER, {0, 100}, {1400, 70}, "Survive the nights on the island", 40, TextAnchor::MiddleCenter,
          TEXT_DIM);
    // The challenge: the start button and what it promises.
    RectTransform* challenge = Element("Challenge", m, CENTER, {0, -120}, {700, 300});
    menu->challenge = challenge->gameObject();
    menu->btn2 = TextButton("Start", challenge->transform(), CENTER, {0, 40}, {520, 140}, "Start");
    Label("Goal", challenge->transform(), CENTER, {0, -80}, {700, 50}, "How many nights can you last?", 32,
          TextAnchor::MiddleCenter, TEXT_DIM);
    menu->btn1 = TextButton("Quit", m, TOP_RIGHT, {-32, -32}, {220, 96}, "Quit", BUTTON_QUIET);
    menu->version = Label("Version", m, BOTTOM_LEFT, {28, 20}, {600, 44}, "", 28, TextAnchor::LowerLeft, TEXT_DIM);

    parts.load = BuildLoadingScreen(m, *menu);
    menu->load = parts.load;

    BuildMenuAds(parts);
    BuildDiagnostics();

    // Last, so every panel exists when the registry initialises them at creation.
    GameObject::Create("UIManager")->AddComponent<game::UIManager>();
}

}  // namespace content
