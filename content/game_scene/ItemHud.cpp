#include "content/game_scene/ItemHud.h"

#include <string>

#include "content/IconPainter.h"
#include "content/Texts.h"
#include "content/UiKit.h"
#include "content/WeaponSounds.h"
#include "content/game_scene/Combat.h"
#include "content/game_scene/CoveredControls.h"
#include "content/game_scene/HandPlace.h"
#include "content/game_scene/InventoryLayout.h"
#include "content/game_scene/ItemCardPlace.h"
#include "engine/audio/AudioClip.h"
#include "engine/gui/Sprite.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UIQuick.h"
#include "game/items/ItemKeys.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIGauges.h"
#include "game/ui/UIInfo.h"
#include "game/ui/UIJoystick.h"
#include "game/ui/UIStartHint.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

constexpr float SLOT = 120;  // quick-bar slot, canvas units: about 7 mm on a phone
constexpr float SLOT_GAP = 10;
constexpr float BAG_SLOT = 124;  // backpack slot: four rows fit the view under its title row
constexpr float BAG_GAP = 10;
constexpr int BAG_COLUMNS = 5;
constexpr float FIRE_SIZE = 240;  // the right thumb's main button
constexpr float ACTION_SIZE = 150;

const Color ICON_INK(0.96f, 0.97f, 0.95f, 1);
const Color FIRE_COLOR(0.78f, 0.22f, 0.18f, 0.82f), ACTION_COLOR(0.16f, 0.20f, 0.24f, 0.72f),
    JUMP_COLOR(0.20f, 0.42f, 0.52f, 0.78f), USE_COLOR(0.55f, 0.40f, 0.12f, 0.8f);

// Pictures --------------------------------------------------------------------------------------

SpritePtr SlotSprite() {  // white, so the box tint (blue or white) reads directly
    IconPainter p(64);
    p.RoundRect({0.03f, 0.03f}, {0.97f, 0.97f}, 0.16f, Color(1, 1, 1, 0.22f));
    p.RoundFrame({0.04f, 0.04f}, {0.96f, 0.96f}, 0.15f, 0.045f, Color(1, 1, 1, 0.85f));
    return p.Finish("slot_box");
}
SpritePtr EmptySlotSprite() {  // a faint dot: the slot is there and empty
    IconPainter p(32);
    p.Circle({0.5f, 0.5f}, 0.08f, Color(1, 1, 1, 0.25f));
    return p.Finish("slot_empty");
}
SpritePtr RoundButtonSprite() {
    IconPainter p(128);
    p.Circle({0.5f, 0.5f}, 0.48f, Color(1, 1, 1, 1));
    p.Ring({0.5f, 0.5f}, 0.455f, 0.03f, Color(0.8f, 0.8f, 0.8f, 1));
    return p.Finish("round_button");
}
SpritePtr CrosshairIcon() {
    IconPainter p(96);
    p.Ring({0.5f, 0.5f}, 0.3f, 0.07f, ICON_INK);
    for (auto [a, b] : {std::pair{Vector2{0.5f, 0.08f}, Vector2{0.5f, 0.3f}},
                        {Vector2{0.5f, 0.7f}, Vector2{0.5f, 0.92f}},
                        {Vector2{0.08f, 0.5f}, Vector2{0.3f, 0.5f}},
                        {Vector2{0.7f, 0.5f}, Vector2{0.92f, 0.5f}}})
        p.Segment(a, b, 0.07f, ICON_INK);
    p.Circle({0.5f, 0.5f}, 0.06f, ICON_INK);
    return p.Finish("icon_fire");
}
SpritePtr ReloadIcon() {  // a round inside a turning arrow
    IconPainter p(96);
    p.Arc({0.5f, 0.5f}, 0.36f, 0.07f, -60, 220, ICON_INK);
    p.Triangle({0.62f, 0.06f}, {0.84f, 0.22f}, {0.6f, 0.34f}, ICON_INK);
    p.RoundRect({0.43f, 0.42f}, {0.57f, 0.74f}, 0.02f, Color(0.95f, 0.75f, 0.3f, 1));
    p.Triangle({0.43f, 0.42f}, {0.57f, 0.42f}, {0.5f, 0.28f}, Color(0.85f, 0.5f, 0.28f, 1));
    return p.Finish("icon_reload");
}
SpritePtr RotateIcon() {  // a quarter turn
    IconPainter p(96);
    p.Arc({0.5f, 0.54f}, 0.32f, 0.08f, 160, 380, ICON_INK);
    p.Triangle({0.08f, 0.42f}, {0.3f, 0.42f}, {0.19f, 0.64f}, ICON_INK);
    p.RoundFrame({0.38f, 0.42f}, {0.62f, 0.66f}, 0.03f, 0.05f, ICON_INK);
    return p.Finish("icon_rotate");
}
SpritePtr AimIcon() {  // a scope's view
    IconPainter p(96);
    p.Ring({0.5f, 0.5f}, 0.38f, 0.08f, ICON_INK);
    p.Segment({0.5f, 0.16f}, {0.5f, 0.84f}, 0.035f, ICON_INK);
    p.Segment({0.16f, 0.5f}, {0.84f, 0.5f}, 0.035f, ICON_INK);
    p.Circle({0.5f, 0.5f}, 0.05f, Color(0.95f, 0.3f, 0.25f, 1));
    return p.Finish("icon_aim");
}
SpritePtr JumpIcon() {
    IconPainter p(96);
    for (float y : {0.3f, 0.55f}) {
        p.Segment({0.22f, y + 0.18f}, {0.5f, y - 0.08f}, 0.09f, ICON_INK);
        p.Segment({0.5f, y - 0.08f}, {0.78f, y + 0.18f}, 0.09f, ICON_INK);
    }
    return p.Finish("icon_jump");
}
SpritePtr UseIcon() {  // a crate with its lid lifting
    IconPainter p(96);
    p.RoundRect({0.16f, 0.48f}, {0.84f, 0.86f}, 0.04f, ICON_INK);
    p.Segment({0.2f, 0.67f}, {0.8f, 0.67f}, 0.04f, Color(0.55f, 0.40f, 0.12f, 1));
    p.RoundRect({0.12f, 0.3f}, {0.88f, 0.42f}, 0.03f, ICON_INK);
    p.Segment({0.5f, 0.26f}, {0.5f, 0.06f}, 0.07f, ICON_INK);
    p.Triangle({0.36f, 0.16f}, {0.64f, 0.16f}, {0.5f, 0.02f}, ICON_INK);
    return p.Finish("icon_use");
}
SpritePtr BagIcon() {  // a backpack
    IconPainter p(96);
    p.RoundRect({0.22f, 0.26f}, {0.78f, 0.9f}, 0.12f, Color(0.62f, 0.5f, 0.3f, 1));
    p.RoundRect({0.22f, 0.26f}, {0.78f, 0.5f}, 0.1f, Color(0.5f, 0.38f, 0.22f, 1));
    p.RoundRect({0.32f, 0.6f}, {0.68f, 0.8f}, 0.05f, Color(0.5f, 0.38f, 0.22f, 1));
    p.Arc({0.5f, 0.26f}, 0.14f, 0.06f, 180, 360, Color(0.4f, 0.3f, 0.18f, 1));
    return p.Finish("icon_bag");
}
SpritePtr DiscSprite(float ringWidth, Color fill) {  // the joystick's ring and knob
    IconPainter p(128);
    if (fill.a > 0) p.Circle({0.5f, 0.5f}, 0.47f, fill);
    if (ringWidth > 0) p.Ring({0.5f, 0.5f}, 0.46f, ringWidth, Color(1, 1, 1, 0.7f));
    return p.Finish("joystick");
}

// Elements --------------------------------------------------------------------------------------

// A slot box: the tinted box image, child 0 the icon (the touch target named `slotName`), child 1
// the count label.
GameObject* SlotBox(Transform* parent, int index, Vector2 position, float size, const char* slotName,
                    const SpritePtr& box, const SpritePtr& empty) {
    Image* frame = Panel("Slot" + std::to_string(index), parent, TOP_LEFT, position, {size, size}, Color::White());
    frame->sprite = box;
    frame->raycastTarget = false;
    RectTransform* icon = Element(slotName, frame->transform(), CENTER, {}, {size - 12, size - 12});
    icon->gameObject()->AddComponent<Image>(empty);
    Text* count = Label("Count", frame->transform(), BOTTOM_RIGHT, {-10, 4}, {size - 16, 40}, "", 34,
                        TextAnchor::LowerRight, Color(1, 0.95f, 0.75f, 1));
    count->bold = true;
    count->gameObject()->SetActive(false);
    return frame->gameObject();
}

Image* RoundButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 center, float size, Color color,
                   const SpritePtr& round, const SpritePtr& icon) {
    Image* back = Panel(name, parent, anchor, {}, {size, size}, color);
    back->rectTransform()->pivot = CENTER;
    back->rectTransform()->anchoredPosition = center;
    back->sprite = round;
    Image* picture = Panel("Icon", back->transform(), CENTER, {}, {size * 0.56f, size * 0.56f}, Color::White());
    picture->sprite = icon;
    picture->raycastTarget = false;
    return back;
}

void BuildQuickBar(Transform* hud, const SpritePtr& box, const SpritePtr& empty, const SpritePtr& round,
                   Transform* hand) {
    const float width = 8 * SLOT + 7 * SLOT_GAP;
    // From the left edge, with the bag button at its left end: every slot on a small phone's short
    // canvas too, and clear of the gun drawn in hand on the right.
    RectTransform* panel = Element("UIQuick", hud, BOTTOM_LEFT, {24 + SLOT + 16, 16}, {width, SLOT});
    auto* quick = panel->gameObject()->AddComponent<game::UIQuick>();
    RectTransform* slots = Element("Slots", panel->transform(), CENTER, {}, {width, SLOT});
    slots->Stretch();
    for (int i = 0; i < game::UIQuick::SLOT_COUNT; ++i)
        SlotBox(slots->transform(), i, {float(i) * (SLOT + SLOT_GAP), 0}, SLOT, game::UIQuick::SLOT_NAME, box, empty);
    quick->quicktemsParent = slots->transform();
    quick->nullBox = empty;
    quick->selectItemPos = hand;

    // The bag at the bar's left end, clear of the gun in hand.
    Image* bag = RoundButton("BagButton", panel->transform(), {0, 0.5f}, {-(SLOT * 0.5f + 16), 0}, SLOT, ACTION_COLOR,
                             round, BagIcon());
    bag->rectTransform()->anchorMin = bag->rectTransform()->anchorMax = {0, 0.5f};
    quick->infoBtn = bag->gameObject()->AddComponent<Button>();
    if (auto* info = hud->gameObject()->scene()->FindObjectOfType<game::UIInfo>(true))
        quick->infos = info->gameObject();
}

void BuildActionControls(Transform* hud, const SpritePtr& round) {
    RectTransform* panel = Element("UIOperation", hud, CENTER, {}, {1920, 1080});
    panel->Stretch();
    auto* op = panel->gameObject()->AddComponent<game::UIOperation>();
    RectTransform* group = Element("ItemOperation", panel->transform(), CENTER, {}, {1920, 1080});
    group->Stretch();
    op->itemOperation = group->gameObject();

    SpritePtr fireIcon = CrosshairIcon();
    Image* fire1 =
        RoundButton("Fire1", group->transform(), BOTTOM_RIGHT, {-200, 260}, FIRE_SIZE, FIRE_COLOR, round, fireIcon);
    op->fire1Btn = fire1->gameObject()->AddComponent<game::FireButton>();
    Image* fire2 = RoundButton("Fire2", panel->transform(), BOTTOM_LEFT, {210, 560}, 170, FIRE_COLOR, round, fireIcon);
    op->fire2Btn = fire2->gameObject()->AddComponent<game::FireButton>();

    op->rotaImage = RotateIcon();
    op->bulletImage = ReloadIcon();
    Image* b1 = RoundButton("Btn1", group->transform(), BOTTOM_RIGHT, {-480, 230}, ACTION_SIZE, ACTION_COLOR, round,
                            op->bulletImage);
    op->btn1 = b1->gameObject()->AddComponent<Button>();
    op->Image1 = b1->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    Image* b2 =
        RoundButton("Btn2", group->transform(), BOTTOM_RIGHT, {-430, 460}, ACTION_SIZE, ACTION_COLOR, round, AimIcon());
    op->btn2 = b2->gameObject()->AddComponent<Button>();
    Image* b3 =
        RoundButton("Btn3", group->transform(), BOTTOM_RIGHT, {-700, 480}, ACTION_SIZE, ACTION_COLOR, round, nullptr);
    op->btn3 = b3->gameObject()->AddComponent<Button>();
    b3->gameObject()->SetActive(false);

    // Above the jump button, and below the top row's video and pause buttons on a canvas 816 units
    // tall (a 16:9 phone at 320 dpi).
    Text* ammo =
        Label("Ammunition", group->transform(), BOTTOM_RIGHT, {-60, 608}, {460, 72}, "", 56, TextAnchor::MiddleRight);
    ammo->bold = true;
    op->gunBullet = ammo;
    op->bulletFormat = texts::BULLET_FORMAT;
    op->reloadingText = texts::RELOADING;
    op->notBulletClip = GameWeaponSounds().emptyClick;

    Image* jump =
        RoundButton("Jump", panel->transform(), BOTTOM_RIGHT, {-190, 530}, ACTION_SIZE, JUMP_COLOR, round, JumpIcon());
    op->jumpBtn = jump->gameObject()->AddComponent<Button>();
    Image* use =
        RoundButton("Use", panel->transform(), BOTTOM_RIGHT, {-720, 300}, ACTION_SIZE, USE_COLOR, round, UseIcon());
    op->useBtn = use->gameObject()->AddComponent<Button>();

    // Nothing is in hand at the start.
    group->gameObject()->SetActive(false);
    fire2->gameObject()->SetActive(false);
}

void BuildBackpack(Transform* canvas, const SpritePtr& box, const SpritePtr& empty) {
    game::UIInfo* info = canvas->gameObject()->scene()->FindObjectOfType<game::UIInfo>(true);
    GameObject* bagView = info ? info->info1.Get() : nullptr;
    // The backpack's own object stays active so its first run lays out the starting loadout even
    // while the inventory view is closed; the view's backpack part moves under it.
    RectTransform* holder = Element("UIBackpack", canvas, CENTER, {}, {1920, 1080});
    holder->Stretch();
    auto* backpack = holder->gameObject()->AddComponent<game::UIBackpack>();
    backpack->nullBox = empty;
    backpack->fullText = texts::BACKPACK_FULL;
    if (info) holder->transform()->SetSiblingIndex(info->transform()->GetSiblingIndex() + 1);
    Transform* parent = holder->transform();
    if (bagView) {
        bagView->transform()->SetParent(holder->transform(), false);
        parent = bagView->transform();
    }
    const int rows = game::UIBackpack::SLOT_COUNT / BAG_COLUMNS;
    RectTransform* grid = Element("Slots", parent, TOP_LEFT, {40, -112},
                                  {BAG_COLUMNS * (BAG_SLOT + BAG_GAP), float(rows) * (BAG_SLOT + BAG_GAP)});
    for (int i = 0; i < game::UIBackpack::SLOT_COUNT; ++i)
        SlotBox(grid->transform(), i,
                {float(i % BAG_COLUMNS) * (BAG_SLOT + BAG_GAP), -float(i / BAG_COLUMNS) * (BAG_SLOT + BAG_GAP)},
                BAG_SLOT, game::UIBackpack::SLOT_NAME, box, empty);
    backpack->backpackItemsParent = grid->transform();
}

RectTransform* BuildJoystick(Transform* parent) {
    RectTransform* root = Element("Joystick", parent, CENTER, {}, {1920, 1080});
    root->Stretch();
    auto* stick = root->gameObject()->AddComponent<game::UIJoystick>();
    Image* ring = Panel("Ring", root->transform(), BOTTOM_LEFT, {}, {220, 220}, Color(1, 1, 1, 0.55f));
    ring->sprite = DiscSprite(0.035f, Color(0, 0, 0, 0.18f));
    ring->raycastTarget = false;
    ring->rectTransform()->pivot = CENTER;
    Image* knob = Panel("Knob", root->transform(), BOTTOM_LEFT, {}, {110, 110}, Color(1, 1, 1, 0.75f));
    knob->sprite = DiscSprite(0, Color(0.9f, 0.92f, 0.95f, 0.8f));
    knob->raycastTarget = false;
    knob->rectTransform()->pivot = CENTER;
    stick->ring = ring->rectTransform();
    stick->thumb = knob->rectTransform();
    stick->reach = 70;
    ring->gameObject()->SetActive(false);
    knob->gameObject()->SetActive(false);
    return root;
}

void BuildStartHint(Transform* canvas) {
    constexpr float BOX_TOP = 130, BOX_HEIGHT = 216;  // canvas units below the top edge
    RectTransform* root = Element("StartHint", canvas, CENTER, {}, {1920, 1080});
    root->Stretch();
    auto* hint = root->gameObject()->AddComponent<game::UIStartHint>();
    RectTransform* zones = Element("TouchZones", root->transform(), CENTER, {}, {1920, 1080});
    zones->Stretch();
    auto zone = [&](const char* name, float x, const char* text, Color tint) {
        Image* half = Panel(name, zones->transform(), {x, 0.5f}, {}, {960, 1080}, tint);
        half->rectTransform()->SetAnchors({x, 0}, {x + 0.5f, 1});
        half->rectTransform()->pivot = {0, 0.5f};
        half->rectTransform()->sizeDelta = {0, 0};
        half->raycastTarget = false;
        // Under the box of controls, in the same canvas units, so no density puts it beneath the box;
        // towards the middle of the screen, clear of the joystick and the buttons at the edges.
        const float inner = 1 - 2 * x;  // the half's edge at the screen's middle: 1 on the left, 0 on the right
        Image* chip = Panel("Label", half->transform(), {inner, 1},
                            {(x > 0 ? 30.0f : -30.0f), -(BOX_TOP + BOX_HEIGHT + 12)}, {660, 80}, CHIP);
        chip->rectTransform()->pivot = {inner, 1};
        chip->raycastTarget = false;
        Label("Text", chip->transform(), CENTER, {}, {640, 76}, text, 40)->bold = true;
    };
    zone("WalkZone", 0, texts::START_HINT_MOVE, Color(0.2f, 0.5f, 0.9f, 0.07f));
    zone("LookZone", 0.5f, texts::START_HINT_LOOK, Color(0.9f, 0.6f, 0.2f, 0.06f));
    hint->touchZones = zones->gameObject();

    // High on the screen, clear of the view ahead and of the controls below, and short enough that
    // the zone labels under it stay readable: the button sits beside the title.
    Image* box = Panel("Box", root->transform(), {0.5f, 1}, {0, -BOX_TOP}, {1100, BOX_HEIGHT}, PANEL);
    box->raycastTarget = false;
    Label("Title", box->transform(), TOP_LEFT, {30, -34}, {720, 60}, texts::START_HINT_TITLE, 46,
          TextAnchor::MiddleLeft)
        ->bold = true;
    hint->controlsText =
        Label("Controls", box->transform(), TOP_LEFT, {30, -120}, {1040, 88}, "", 34, TextAnchor::UpperLeft);
    hint->touchControls = texts::START_HINT_CONTROLS;
    hint->desktopControls = texts::START_HINT_DESKTOP;
    hint->dismiss = TextButton("GotIt", box->transform(), {1, 1}, {-16, -12}, {300, 104}, texts::START_HINT_DISMISS);
    hint->box = box->gameObject();
    // The inventory view, the catalogue and the game-over summary take the screen's middle; the
    // hint waits behind them (the pause sheet joins them when it is built).
    Scene* scene = canvas->gameObject()->scene();
    if (auto* view = scene->FindObjectOfType<game::UIInfo>(true)) hint->coveredBy.push_back(view->gameObject());
    if (auto* sheet = scene->FindObjectOfType<game::UICreativeInfo>(true))
        hint->coveredBy.push_back(sheet->gameObject());
    if (auto* state = scene->FindObjectOfType<game::PlayerState>(true); state && state->over)
        hint->coveredBy.push_back(state->over);
}

}  // namespace

void BuildItemHud(GameSceneParts& parts) {
    GameObject* canvas = parts.canvas.Get();
    if (!canvas) return;
    Transform* c = canvas->transform();
    SpritePtr box = SlotSprite(), empty = EmptySlotSprite(), round = RoundButtonSprite();

    // The HUD sits under the panels, dialogs and the game-over summary: just after the status row.
    RectTransform* hud = Element("ItemHud", c, CENTER, {}, {1920, 1080});
    hud->Stretch();
    if (Transform* status = c->Find("Status")) hud->transform()->SetSiblingIndex(status->GetSiblingIndex() + 1);

    GameObject* hand = GameObject::Create("Hand", parts.playerCamera ? parts.playerCamera->transform() : nullptr);
    auto* handPlace = hand->AddComponent<HandPlace>();
    handPlace->home = HAND_POSITION;
    handPlace->narrowShift = {0.22f, 0, 0};
    handPlace->canvas = canvas->GetComponent<engine::Canvas>();
    // The joystick's ring and knob draw over the inventory view, the catalogue and the item card:
    // with the view open the left half's free room is a strip above its parts and the gap between
    // them, narrower than the ring, and a ring drawn under the parts hid where the thumb rested.
    // Under the dialogs, the pause sheet and the summary, which are built later.
    RectTransform* joystick = BuildJoystick(c);
    if (Transform* card = c->Find("UIItemInfo")) joystick->transform()->SetSiblingIndex(card->GetSiblingIndex() + 1);
    BuildActionControls(hud->transform(), round);
    BuildQuickBar(hud->transform(), box, empty, round, hand->transform());
    BuildBackpack(c, box, empty);

    if (auto* state = parts.scene->FindObjectOfType<game::PlayerState>(true)) {
        auto* gauges = hud->gameObject()->AddComponent<game::UIGauges>();
        gauges->foodText = state->foodText;
        gauges->waterText = state->waterText;
        gauges->normal = TEXT;
    }
    hud->gameObject()->AddComponent<game::ItemKeys>();
    BuildStartHint(c);
    c->Find("StartHint")->SetSiblingIndex(hud->transform()->GetSiblingIndex() + 1);
    // The closed view's card stands where the hint's box does: it waits for the hint.
    if (auto* place = parts.scene->FindObjectOfType<ItemCardPlace>(true))
        place->startHint = parts.scene->FindObjectOfType<game::UIStartHint>(true);
    BuildInventoryLayout(c);
    BuildCoveredControls(c);
}

}  // namespace content
