// A small scene with the panels the items in hand work with: the quick bar and the backpack with
// their slot boxes, the action controls, the wait bar, the item card and the hint panel, plus a
// catalogue whose templates the test supplies. Slot boxes are laid out in a row so touches find them.
#pragma once

#include <functional>
#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Camera.h"
#include "game/core/AudioManager.h"
#include "game/inventory/DragItem.h"
#include "game/inventory/SlotBoxes.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/BulletItem.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/ui/UIHint.h"
#include "game/ui/UIItemInfo.h"
#include "game/ui/UIWait.h"
#include "tests/support/SceneHarness.h"

namespace engine::test {

// Every pointer stays null until Build has run, and QuickIcon, QuickBox and BagBox follow them
// without a check, so a test calls Build before anything else here.
struct InventoryFixture {
    game::UIQuick* quick = nullptr;
    game::UIBackpack* backpack = nullptr;
    game::UIOperation* operation = nullptr;
    GameObject* hand = nullptr;
    game::PlayerCamera* camera = nullptr;
    game::DragItem* drag = nullptr;

    // Adds a fresh RectTransform each time, so call it once per object. Positions are relative to
    // the parent, which is why boxes in a row are placed by their index alone.
    static RectTransform* Rect(GameObject* g, Vector2 position, Vector2 size) {
        auto* r = g->AddComponent<RectTransform>();
        r->Place({0, 0}, position, size);
        return r;
    }
    // `count` slot boxes in a row at height `y`, each 100 wide: box image, icon (child 0, the touch
    // target named `slotName`), count label (child 1).
    static Transform* Boxes(Transform* panel, int count, float y, const char* slotName) {
        // The child order is a contract: QuickIcon reads child 0 of a box and CountLabel reads
        // child 1, and a box's index under this parent is its slot number. Box i starts at 100 *
        // i, so eight boxes end at 800, exactly the width of the quick panel.
        GameObject* parent = GameObject::Create("Slots", panel);
        Rect(parent, {0, y}, {100.0f * float(count), 100});
        for (int i = 0; i < count; ++i) {
            GameObject* box = GameObject::Create("Box" + std::to_string(i), parent->transform());
            Rect(box, {100.0f * float(i), 0}, {100, 100});
            box->AddComponent<Image>();
            // The icons of a bar all carry the same name, so only the parent box tells two slots
            // apart. The 10 unit margin on each side leaves 80 of the 100, and icon and box share
            // one centre.
            GameObject* icon = GameObject::Create(slotName, box->transform());
            Rect(icon, {10, 10}, {80, 80});
            icon->AddComponent<Image>();
            GameObject* label = GameObject::Create("Count", box->transform());
            Rect(label, {0, 0}, {100, 30});
            label->AddComponent<Text>();
            // Labels start switched off, so ShownCount gives "-" for a slot that has never been
            // filled.
            label->SetActive(false);
        }
        return parent->transform();
    }
    // Each button is 100 by 100, so callers that space them 100 apart get neighbours that touch
    // but don't overlap.
    static Button* MakeButton(const std::string& name, Transform* parent, Vector2 position) {
        GameObject* g = GameObject::Create(name, parent);
        Rect(g, position, {100, 100});
        g->AddComponent<Image>();
        return g->AddComponent<Button>();
    }

    // Builds the panels; `fill` configures the catalogue (its templates must be made inactive).
    void Build(std::function<void(game::ItemManager&)> fill) {
        // The audio manager and the catalogue come before the panels. `fill` runs at once, while
        // `quick`, `hand` and the other pointers are still unset, so it must not use them. An
        // empty function would throw std::bad_function_call here.
        GameObject* audio = GameObject::Create("Audio");
        audio->AddComponent<AudioSource>();
        audio->AddComponent<game::AudioManager>();
        fill(*GameObject::Create("ItemManager")->AddComponent<game::ItemManager>());
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        Transform* c = canvas->transform();

        // The player's eye at the origin looking along +Z, with the hand under it.
        GameObject* player = GameObject::Create("Player");
        GameObject* eye = GameObject::Create("Eye", player->transform());
        auto* look = eye->AddComponent<game::PlayerCamera>();
        // Camera and PlayerCamera share the eye object, while `player` is its parent. The hand
        // hangs below the eye and therefore turns with the view.
        look->playerCamera = eye->AddComponent<Camera>();
        look->player = player;
        camera = look;
        hand = GameObject::Create("Hand", eye->transform());
        GameObject* quickPanel = GameObject::Create("UIQuick", c);
        Rect(quickPanel, {0, 0}, {800, 100});
        quickPanel->AddComponent<Image>();
        quick = quickPanel->AddComponent<game::UIQuick>();
        // The panels lie in separate bands so that a touch meant for one doesn't land on another:
        // quick bar 0 to 100, backpack 200 to 300, controls 400 to 700, wait bar and card from
        // 800.
        quick->quicktemsParent = Boxes(quickPanel->transform(), 8, 0, game::UIQuick::SLOT_NAME);
        quick->selectItemPos = hand->transform();
        quick->nullBox = Sprite::Create("empty", 1, 1, {0, 0, 0, 0});
        quick->infoBtn = MakeButton("Bag", c, {900, 0});

        GameObject* bagPanel = GameObject::Create("UIBackpack", c);
        Rect(bagPanel, {0, 200}, {2000, 100});
        bagPanel->AddComponent<Image>();
        backpack = bagPanel->AddComponent<game::UIBackpack>();
        backpack->backpackItemsParent = Boxes(bagPanel->transform(), 20, 0, game::UIBackpack::SLOT_NAME);
        // Both bars share one sprite object, so a test can compare an icon in either of them with
        // `quick->nullBox`.
        backpack->nullBox = quick->nullBox;

        GameObject* opPanel = GameObject::Create("UIOperation", c);
        Rect(opPanel, {0, 400}, {1000, 300});
        operation = opPanel->AddComponent<game::UIOperation>();
        GameObject* controls = GameObject::Create("ItemOperation", opPanel->transform());
        // Same origin and size as the panel around it, so a position means the same place whether
        // a button hangs under `controls` or directly under the panel.
        Rect(controls, {0, 0}, {1000, 300});
        operation->itemOperation = controls;
        operation->jumpBtn = MakeButton("Jump", opPanel->transform(), {0, 200});
        operation->useBtn = MakeButton("Use", opPanel->transform(), {100, 200});
        for (auto [field, name, x] :
             {std::tuple{&operation->fire1Btn, "Fire1", 200.0f}, {&operation->fire2Btn, "Fire2", 300.0f}}) {
            // Fire1 goes under `controls`, Fire2 beside it. Switching `itemOperation` off
            // therefore takes Fire1 and the three numbered buttons out of play, while Fire2, Jump
            // and Use stay. The comparison with 200 is exact because x comes straight from the
            // literal in the list.
            GameObject* g = GameObject::Create(name, x == 200 ? controls->transform() : opPanel->transform());
            Rect(g, {x, 0}, {100, 100});
            g->AddComponent<Image>();
            *field = g->AddComponent<game::FireButton>();
        }
        operation->btn1 = MakeButton("Btn1", controls->transform(), {400, 0});
        operation->btn2 = MakeButton("Btn2", controls->transform(), {500, 0});
        operation->btn3 = MakeButton("Btn3", controls->transform(), {600, 0});
        GameObject* icon = GameObject::Create("Icon", operation->btn1->transform());
        Rect(icon, {0, 0}, {100, 100});
        operation->Image1 = icon->AddComponent<Image>();
        GameObject* ammo = GameObject::Create("Ammo", controls->transform());
        Rect(ammo, {700, 0}, {200, 100});
        operation->gunBullet = ammo->AddComponent<Text>();
        // The parentheses matter: they make 80 samples of 0.1, whereas braces would make a vector
        // of just two values.
        operation->notBulletClip = std::make_shared<AudioClip>("empty", std::vector<float>(80, 0.1f), 8000);

        GameObject* wait = GameObject::Create("UIWait", c);
        Rect(wait, {0, 800}, {400, 40});
        auto* w = wait->AddComponent<game::UIWait>();
        GameObject* bar = GameObject::Create("Fill", wait->transform());
        Rect(bar, {0, 0}, {400, 40});
        w->waitImage = bar->AddComponent<Image>();
        // Starting inactive doesn't keep the bar from being set up, because Init is called on it
        // directly at the end.
        wait->SetActive(false);

        GameObject* card = GameObject::Create("Card", c);
        Rect(card, {1000, 800}, {400, 200});
        GameObject::Create("Name", card->transform())->AddComponent<Text>();
        GameObject::Create("Describe", card->transform())->AddComponent<Text>();
        card->SetActive(false);
        // The component sits on an object of its own, so hiding the card leaves the component's
        // object active.
        auto* info = GameObject::Create("UIItemInfo", c)->AddComponent<game::UIItemInfo>();
        info->info1 = card;

        GameObject* hint = GameObject::Create("UIHint", c);
        Rect(hint, {0, 0}, {10, 10});
        auto* h = hint->AddComponent<game::UIHint>();
        GameObject* toast = GameObject::Create("Toast", hint->transform());
        // The toast object is both what is shown and what holds the text, so hiding `show2` hides
        // the message with it.
        h->show2 = toast;
        h->content2 = toast->AddComponent<Text>();

        // The drag icon, on top of everything and never hit by the interface ray.
        GameObject* dragIcon = GameObject::Create("DragItem", c);
        auto* dragRect = Rect(dragIcon, {0, 0}, {80, 80});
        dragIcon->AddComponent<Image>()->raycastTarget = false;
        drag = dragIcon->AddComponent<game::DragItem>();
        drag->parentRect = canvas->GetComponent<RectTransform>();
        drag->selfRect = dragRect;

        // Init comes last, once the fields above are wired, so that it can read them. A panel
        // added to the fixture has to join this list too. The list type is spelled out because
        // pointers to different classes give no common type to deduce.
        for (game::UIBase* ui : std::initializer_list<game::UIBase*>{quick, backpack, operation, w, info, h})
            ui->Init();
    }

    // The point to touch. In quick slot 2 the box spans 200 to 300 and its icon 210 to 290, so
    // either one gives x = 250 within the panel.
    static Vector2 Center(const GameObject& g) { return g.GetComponent<RectTransform>()->GetScreenRect().Center(); }
    GameObject* QuickIcon(int slot) const { return quick->quicktemsParent->GetChild(slot)->GetChild(0)->gameObject(); }
    GameObject* QuickBox(int slot) const { return quick->quicktemsParent->GetChild(slot)->gameObject(); }
    GameObject* BagBox(int slot) const { return backpack->backpackItemsParent->GetChild(slot)->gameObject(); }
    static Text* CountLabel(GameObject* box) {
        return box->transform()->GetChild(1)->gameObject()->GetComponent<Text>();
    }
    // Looks only at the label's own switch: a hidden panel around it doesn't turn the count into
    // "-".
    static std::string ShownCount(GameObject* box) {
        Text* t = CountLabel(box);
        return t->gameObject()->ActiveSelf() ? t->text : "-";
    }
};

// An inactive ammunition template.
inline game::BulletItem* AmmoTemplate(const std::string& name, game::BulletType calibre, int count) {
    GameObject* g = GameObject::Create(name);
    // Switched off before the component is added, so the item is never attached to an active
    // object. `name` also becomes the item and sprite name, which lets a test tell two templates
    // apart.
    g->SetActive(false);
    auto* b = g->AddComponent<game::BulletItem>();
    b->bulletType = calibre;
    b->curCount = count;
    b->itemName = name;
    b->icon = Sprite::Create(name, 1, 1, {9, 9, 9, 255});
    return b;
}

}  // namespace engine::test
