#include "content/Diagnostics.h"

#include "content/UiKit.h"
#include "game/ui/FPS.h"
#include "game/ui/LogGUI.h"
#include "game/ui/UIError.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {
constexpr int DIAGNOSTICS_SORTING_ORDER = 1000;  // above every panel and advertisement
}  // namespace

void BuildDiagnostics() {
    // The console keeps the newest thousand lines: a long game logs far more than anyone reads.
    auto* console = GameObject::Create("LogGUI")->AddComponent<game::LogGUI>();
    console->restrictLogCount = true;

    // A canvas of its own but not another event system: the scene's one serves every canvas.
    GameObject* canvas = GameObject::Create("DiagnosticsCanvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = DIAGNOSTICS_SORTING_ORDER;
    Transform* c = canvas->transform();

    auto* fps = canvas->AddComponent<game::FPS>();
    // Under the top row's right end (the pause button, 104 units below a 24-unit margin): the
    // game's status row reaches past the top centre.
    fps->fpsTarget = Label("FPS", c, TOP_RIGHT, {-24, -136}, {240, 36}, "", 26, TextAnchor::MiddleRight, TEXT_DIM);

    Image* popup = Panel("ErrorPopup", c, CENTER, {}, {}, Color(0, 0, 0, 0.6f));
    popup->rectTransform()->Stretch();  // the game below waits for the player
    auto* error = canvas->AddComponent<game::UIError>();
    error->parent = popup->gameObject();
    Image* box = Panel("Box", popup->transform(), CENTER, {}, {1500, 820}, Color(0.14f, 0.06f, 0.06f, 0.96f));
    Text* title = Label("Title", box->transform(), TOP, {0, -24}, {1400, 80}, "Something went wrong", 52);
    title->bold = true;
    title->color = Color(1, 0.45f, 0.40f, 1);
    error->content =
        Label("Trace", box->transform(), CENTER, {0, 20}, {1420, 560}, "", 24, TextAnchor::UpperLeft, TEXT_DIM);
    error->back = TextButton("Continue", box->transform(), {0.5f, 0}, {0, 28}, {400, 110}, "Continue");
    popup->gameObject()->SetActive(false);
}

}  // namespace content
