// The game scene's canvas, laid out for a phone held in landscape on the 1920×1080 reference: the
// status chips along the top-left, the hint elements and wait bar about the centre line, the
// inventory view and item card, the injury flash and the game-over summary on top. Also the
// survival state wired to the sun, the labels and the panels, and the panel registry.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/Scenes.h"
#include "content/Sounds.h"
#include "content/UiKit.h"
#include "content/game_scene/GameScene.h"
#include "content/game_scene/ItemCardPlace.h"
#include "content/game_scene/Loot.h"
#include "engine/gui/Button.h"
#include "engine/gui/Sprite.h"
#include "engine/render/Font.h"
#include "game/core/UIManager.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIItemInfo.h"
#include "game/ui/UIWait.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

// The clock's chip holds its running text, hh:mm:ss and seven fraction digits (about 320 units at
// the value's 40-unit size); the row then ends at 952 units, inside a portrait phone's canvas.
constexpr float TIME_CHIP_WIDTH = 360;
constexpr float STATUS_WIDTH = 100 + TIME_CHIP_WIDTH + 140 + 140 + 140 + 4 * 12;  // canvas units
// The inventory view, canvas units: its two parts' widths, their margin from the screen's sides,
// their bottom (on the quick bar's top) and height. The item card fits between the parts on a
// 1920-unit canvas: 1920 - 2 * 32 - 600 - 740 leaves 516.
constexpr float VIEW_MARGIN = 32, VIEW_BOTTOM = 146, VIEW_HEIGHT = 650, SIDE_VIEW_WIDTH = 600, BAG_VIEW_WIDTH = 740;
constexpr float CARD_WIDTH = 490, CARD_HEIGHT = 250;
// The view's parts: the crate and the world read faintly through them, the item in hand (under the
// backpack) hardly at all.
constexpr Color VIEW_PANEL(PANEL.r, PANEL.g, PANEL.b, 0.9f);

// Full-screen element (no graphic of its own unless given one).
RectTransform* Layer(const std::string& name, Transform* parent) {
    RectTransform* r = Element(name, parent, CENTER, {}, {});
    r->Stretch();
    return r;
}

// Red edges fading to clear in the middle: the injury flash's picture.
SpritePtr InjuryVignette() {
    const int w = 96, h = 54;
    std::vector<uint8_t> px(size_t(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float dx = (x + 0.5f) / w * 2 - 1, dy = (y + 0.5f) / h * 2 - 1;
            float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.6f, 0.0f, 1.0f);
            uint8_t* p = &px[size_t((y * w + x) * 4)];
            p[0] = 200, p[1] = 16, p[2] = 16, p[3] = uint8_t(std::lround(edge * 210));
        }
    return Sprite::Create("injury_vignette", w, h, std::move(px));
}

// One status chip: a caption over a value label; returns the value label.
Text* StatusChip(Transform* bar, const std::string& name, const std::string& caption, float x, float width) {
    Image* chip = Panel(name, bar, TOP_LEFT, {x, 0}, {width, 96}, CHIP);
    chip->raycastTarget = false;  // the look drag works over the status row
    Label("Caption", chip->transform(), TOP_LEFT, {16, -6}, {width - 32, 30}, caption, 28, TextAnchor::UpperLeft,
          TEXT_DIM);
    return Label("Value", chip->transform(), TOP_LEFT, {16, -34}, {width - 32, 54}, "", 40, TextAnchor::MiddleLeft);
}

void BuildStatus(Transform* canvas, game::PlayerState& state) {
    // Narrow enough (928 units and the margin) for a portrait phone, whose canvas is about 1000
    // units wide at 360x740.
    RectTransform* bar = Element("Status", canvas, TOP_LEFT, {24, -24}, {STATUS_WIDTH, 96});
    float x = 0;
    auto chip = [&](const char* name, const char* caption, float width) {
        Text* t = StatusChip(bar->transform(), name, caption, x, width);
        x += width + 12;
        return t;
    };
    state.dayText = chip("DayChip", "Day", 100);
    state.timeText = chip("TimeChip", "Time", TIME_CHIP_WIDTH);
    state.hpText = chip("HealthChip", "Health", 140);
    state.foodText = chip("FoodChip", "Food", 140);
    state.waterText = chip("WaterChip", "Water", 140);
}

void BuildHint(Transform* canvas) {
    RectTransform* root = Layer("UIHint", canvas);
    auto* hint = root->gameObject()->AddComponent<game::UIHint>();

    Text* label = Label("ContainerLabel", root->transform(), CENTER, {0, -120}, {900, 60}, "", 40);
    label->bold = true;
    label->gameObject()->SetActive(false);
    hint->show4 = label;

    Image* toast = Panel("Toast", root->transform(), BOTTOM, {0, 300}, {960, 96}, PANEL);
    toast->raycastTarget = false;
    hint->show2 = toast->gameObject();
    hint->content2 = Label("Text", toast->transform(), CENTER, {}, {920, 90}, "", 36);

    // The confirmation dialog dims and blocks the whole screen until it is answered.
    Image* confirm = Panel("Confirm", root->transform(), CENTER, {}, {1920, 1080}, Color(0, 0, 0, 0.45f));
    confirm->rectTransform()->Stretch();
    hint->show1 = confirm->gameObject();
    Image* box1 = Panel("Box", confirm->transform(), CENTER, {}, {960, 420}, DIALOG);
    hint->content1 = Label("Question", box1->transform(), CENTER, {0, 70}, {880, 200}, "", 42);
    hint->confirm1 = TextButton("Yes", box1->transform(), CENTER, {-200, -120}, {320, 110}, "Yes");
    hint->cancel1 = TextButton("No", box1->transform(), CENTER, {200, -120}, {320, 110}, "No", BUTTON_QUIET);

    Image* open = Panel("OpenCrate", root->transform(), CENTER, {0, 40}, {1080, 440}, DIALOG);
    hint->show3 = open->gameObject();
    hint->openText = "You found a supply crate. Open it now?";
    hint->content3 = Label("Question", open->transform(), CENTER, {0, 100}, {1000, 140}, "", 42);
    hint->confirm3 = TextButton("Open", open->transform(), CENTER, {-340, -110}, {300, 110}, "Open");
    hint->ads3 = TextButton("OpenBonus", open->transform(), CENTER, {0, -110}, {340, 110}, "Open +4 items", BUTTON_ALT);
    hint->cancel3 = TextButton("Leave", open->transform(), CENTER, {340, -110}, {300, 110}, "Leave it", BUTTON_QUIET);

    Image* notice = Panel("Notice", root->transform(), TOP_RIGHT, {-24, -24}, {360, 80}, PANEL);
    notice->raycastTarget = false;
    Label("Text", notice->transform(), CENTER, {}, {340, 70}, "One moment...", 32);
    notice->gameObject()->SetActive(false);
    hint->loadSave = notice->gameObject();
}

void BuildWait(Transform* canvas) {
    Image* back = Panel("UIWait", canvas, BOTTOM, {0, 190}, {760, 44}, PANEL);
    back->raycastTarget = false;
    auto* wait = back->gameObject()->AddComponent<game::UIWait>();
    Image* fill = Panel("Fill", back->transform(), CENTER, {}, {}, Color(0.95f, 0.72f, 0.20f, 1));
    fill->rectTransform()->Stretch(6);
    fill->raycastTarget = false;
    fill->fillAmount = 0;
    wait->waitImage = fill;
    wait->waitText = Label("Caption", back->transform(), BOTTOM, {0, 52}, {760, 56}, "", 36);
    back->gameObject()->SetActive(false);
}

void BuildInventoryView(Transform* canvas) {
    RectTransform* root = Layer("UIInfo", canvas);
    auto* info = root->gameObject()->AddComponent<game::UIInfo>();
    // Both parts stand on the quick bar's top (so it stays open to drops) and end below the top row
    // (status chips, video and pause buttons) on every landscape screen down to 943 units tall, the
    // shortest a 20:9 phone's canvas gets. Title rows are 112 units, room for a 104-unit button.
    Image* bag = Panel("BagView", root->transform(), {1, 0}, {-VIEW_MARGIN, VIEW_BOTTOM}, {BAG_VIEW_WIDTH, VIEW_HEIGHT},
                       VIEW_PANEL);
    Label("Title", bag->transform(), TOP_LEFT, {28, -26}, {400, 60}, "Backpack", 40, TextAnchor::MiddleLeft)->bold =
        true;
    Image* side = Panel("DetailView", root->transform(), {0, 0}, {VIEW_MARGIN, VIEW_BOTTOM},
                        {SIDE_VIEW_WIDTH, VIEW_HEIGHT}, VIEW_PANEL);
    Label("Title", side->transform(), TOP_LEFT, {28, -26}, {300, 60}, "Found", 40, TextAnchor::MiddleLeft)->bold = true;
    info->info1 = bag->gameObject();
    info->info2 = side->gameObject();
    bag->gameObject()->SetActive(false);
    side->gameObject()->SetActive(false);
    root->gameObject()->SetActive(false);

    // The spoils panel sits in the left part of the view, under its title.
    BuildSpoils(side->transform());
}

void BuildItemCard(Transform* canvas) {
    RectTransform* root = Layer("UIItemInfo", canvas);
    auto* card = root->gameObject()->AddComponent<game::UIItemInfo>();
    // Tall enough for a gun's six lines of figures.
    Image* info = Panel("ItemCard", root->transform(), TOP_LEFT, {}, {CARD_WIDTH, CARD_HEIGHT},
                        Color(0.10f, 0.13f, 0.16f, 0.92f));
    Label("Name", info->transform(), TOP_LEFT, {20, -10}, {CARD_WIDTH - 40, 50}, "", 36, TextAnchor::MiddleLeft)->bold =
        true;
    Label("Description", info->transform(), TOP_LEFT, {20, -64}, {CARD_WIDTH - 40, 176}, "", 26, TextAnchor::UpperLeft,
          TEXT_DIM);
    // Otherwise the card stays up until another item is touched, over the view all night: a tap
    // anywhere on it puts it away (the cross in its corner says so; ItemCardPlace places it).
    Label("Close", info->transform(), TOP_RIGHT, {}, {ItemCardPlace::CLOSE_WIDTH, 50}, "\u00d7", 40,
          TextAnchor::MiddleCenter, TEXT_DIM);
    Ref<GameObject> shown(info->gameObject());
    info->gameObject()->AddComponent<Button>()->onClick.AddListener([shown] {
        if (shown) shown->SetActive(false);
    });
    info->gameObject()->SetActive(false);
    card->info1 = info->gameObject();
    auto* place = root->gameObject()->AddComponent<ItemCardPlace>();
    place->card = info->rectTransform();
    // Closed view: under the status chips, right of the left fire button's column (x up to 295) and
    // above the walking thumb's area in the lower left.
    place->closed = {TOP_LEFT, {320, -136}, {CARD_WIDTH, CARD_HEIGHT}};
    // Open view: centred in the gap between its parts, level with their tops, so the crate's name
    // and the crosshair in the middle of the screen stay in view below it.
    const float gapCentre = ((VIEW_MARGIN + SIDE_VIEW_WIDTH) - (VIEW_MARGIN + BAG_VIEW_WIDTH)) * 0.5f;
    place->open = {BOTTOM, {gapCentre, VIEW_BOTTOM + VIEW_HEIGHT - CARD_HEIGHT}, {CARD_WIDTH, CARD_HEIGHT}};
    place->Apply();
}

void BuildGameOver(Transform* canvas, game::PlayerState& state) {
    Image* over = Panel("GameOver", canvas, CENTER, {}, {}, Color(0.02f, 0.02f, 0.03f, 0.86f));
    over->rectTransform()->Stretch();  // blocks every touch below it
    Text* title = Label("Title", over->transform(), CENTER, {0, 330}, {1400, 120}, "You did not survive", 84);
    title->bold = true;
    title->color = Color(0.92f, 0.34f, 0.28f, 1);
    const char* captions[4] = {"Days survived", "Enemies killed", "Pieces built", "Shots fired"};
    Ref<Text>* values[4] = {&state.overText1, &state.overText2, &state.overText3, &state.overText4};
    // Two columns about the centre line with a gap between: captions end 20 units left of it,
    // values start 20 units right of it.
    for (int i = 0; i < 4; ++i) {
        float y = 170 - i * 92.0f;
        Label(std::string("Caption") + char('1' + i), over->transform(), CENTER, {-300, y}, {560, 80}, captions[i], 44,
              TextAnchor::MiddleRight, TEXT_DIM);
        *values[i] = Label(std::string("Value") + char('1' + i), over->transform(), CENTER, {170, y}, {300, 80}, "0",
                           52, TextAnchor::MiddleLeft);
    }
    state.back = TextButton("Back", over->transform(), CENTER, {0, -300}, {480, 120}, "Back to menu");
    over->gameObject()->SetActive(false);
    state.over = over->gameObject();
}

}  // namespace

void BuildHud(GameSceneParts& parts) {
    // What the survival clock drives besides the HUD: enemy spawning (BuildEnemies) and the morning drop.
    auto* drop = GameObject::Create("Drop")->AddComponent<game::Drop>();

    GameObject* stateObject = GameObject::Create("PlayerState");
    auto* state = stateObject->AddComponent<game::PlayerState>();
    state->sun = parts.sun;
    state->drop = drop;
    state->returnScene = MENU_SCENE;
    const Sounds& sounds = GameSounds();
    state->nightClip = sounds.night;
    state->injuredClip = sounds.injured;
    state->dieClip = sounds.die;

    GameObject* canvas = ui::Canvas("Canvas");
    parts.canvas = canvas;
    Transform* c = canvas->transform();
    BuildStatus(c, *state);
    BuildWait(c);
    BuildInventoryView(c);
    BuildItemCard(c);
    BuildHint(c);

    Image* injured = Panel("Injured", c, CENTER, {}, {}, Color(1, 1, 1, 0));
    injured->rectTransform()->Stretch();
    injured->sprite = InjuryVignette();
    injured->raycastTarget = false;
    injured->gameObject()->SetActive(false);
    state->injuredImage = injured;

    BuildDragAndCatalogue(c);
    BuildGameOver(c, *state);

    // Last, so every panel above exists when the registry initialises them at creation.
    GameObject::Create("UIManager")->AddComponent<game::UIManager>();

    // Baking the two fonts' distance fields takes about a quarter of a second: a load step, or the
    // first frame of play bakes them when it meets its first text (the menu, when shown, has
    // already paid). Fonts are kept for the process, so a second game costs nothing here.
    parts.scene->AddLoadStep("Lettering the signs", [] {
        Font::Get(Font::regularPath);
        Font::Get(Font::boldPath);
    });
}

}  // namespace content
