// The inventory fixture grown into the whole inventory view: quick bar, backpack (two rows of ten),
// spoils panel (two rows of six), the drag icon, the confirmation dialog, the inventory view and a
// catalogue with every kind of item: ammunition, guns, a wall, a trap, an axe and food. Touches go
// through the event system like a finger's.
#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "game/enemies/Trap.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UICreativeInfo.h"
#include "game/inventory/UISpoilsInfo.h"
#include "game/inventory/UseItem.h"
#include "game/items/BuildItem.h"
#include "game/items/ConsumeItem.h"
#include "game/ui/UIInfo.h"
#include "tests/game/items/InventoryFixture.h"

namespace engine::test {

inline game::Item* LootTemplate(const std::string& name, game::ItemType type) {
    GameObject* g = GameObject::Create(name);
    g->SetActive(false);
    game::Item* item = nullptr;
    switch (type) {
        case game::ItemType::Build: item = g->AddComponent<game::BuildItem>(); break;
        case game::ItemType::Consume: item = g->AddComponent<game::ConsumeItem>(); break;
        default: item = g->AddComponent<game::Item>(); break;
    }
    item->itemType = type;
    item->itemName = name;
    item->icon = Sprite::Create(name, 1, 1, {5, 5, 5, 255});
    return item;
}

struct LootFixture : InventoryFixture {
    game::UISpoilsInfo* spoils = nullptr;
    game::UIInfo* view = nullptr;
    game::Drop* drop = nullptr;
    game::UICreativeInfo* creative = nullptr;
    game::BulletItem* ammo = nullptr;
    game::Item *wall = nullptr, *trap = nullptr, *axe = nullptr, *food = nullptr;
    static constexpr Vector2 WORLD{1700, 950};  // a point over no interface
    static constexpr float FINGER_LIFT = 90;    // canvas units the drag icon rides above the finger

    void BuildLoot(SceneHarness& h) {
        h.LoadFixture([this](Scene&) {
            Build([this](game::ItemManager& m) {
                ammo = AmmoTemplate("Ammo9", game::BulletType::Bullet9, 30);
                m.gunItems.push_back(ammo);
                for (int i = 1; i <= 8; ++i)
                    m.gunItems.push_back(LootTemplate("Gun" + std::to_string(i), game::ItemType::Gun));
                wall = LootTemplate("Wall", game::ItemType::Build);
                trap = LootTemplate("Spikes", game::ItemType::Build);
                trap->gameObject()->AddComponent<game::Trap>();
                m.buildItems = {wall, trap};
                axe = LootTemplate("Axe", game::ItemType::Tool);
                m.toolItems = {axe};
                food = LootTemplate("Food", game::ItemType::Consume);
                m.consumetems = {food};
            });
            Transform* c = quick->transform()->parent();
            // The backpack in two rows of ten, so every slot is on the 1920-wide screen.
            backpack->GetComponent<RectTransform>()->Place({0, 0}, {0, 200}, {1000, 200});
            for (int i = 0; i < game::UIBackpack::SLOT_COUNT; ++i)
                backpack->backpackItemsParent->GetChild(i)->GetComponent<RectTransform>()->Place(
                    {0, 0}, {100.0f * float(i % 10), 100.0f * float(i / 10)}, {100, 100});

            GameObject* spoilsPanel = GameObject::Create("UISpoilsInfo", c);
            Rect(spoilsPanel, {1300, 200}, {600, 200});
            spoilsPanel->AddComponent<Image>();
            spoils = spoilsPanel->AddComponent<game::UISpoilsInfo>();
            spoils->spoilsItemsParent =
                Boxes(spoilsPanel->transform(), game::UseItem::CAPACITY, 0, game::UISpoilsInfo::SLOT_NAME);
            for (int i = 0; i < game::UseItem::CAPACITY; ++i)
                spoils->spoilsItemsParent->GetChild(i)->GetComponent<RectTransform>()->Place(
                    {0, 0}, {100.0f * float(i % 6), 100.0f * float(i / 6)}, {100, 100});
            spoils->nullBox = quick->nullBox;
            spoils->closeBtn = MakeButton("CloseSpoils", spoilsPanel->transform(), {500, 200});
            spoilsPanel->SetActive(false);

            GameObject* viewObject = GameObject::Create("UIInfo", c);
            view = viewObject->AddComponent<game::UIInfo>();
            viewObject->SetActive(false);

            // The confirmation dialog blocks the whole screen while it is up.
            auto* hint = game::UIHint::_instance.Get();
            GameObject* confirm = GameObject::Create("Confirm", hint->transform());
            Rect(confirm, {0, 0}, {1920, 1080});
            confirm->AddComponent<Image>();
            hint->show1 = confirm;
            hint->content1 = GameObject::Create("Question", confirm->transform())->AddComponent<Text>();
            hint->confirm1 = MakeButton("Yes", confirm->transform(), {800, 500});
            hint->cancel1 = MakeButton("No", confirm->transform(), {1000, 500});

            // The catalogue: four tabs along the top right, the page's tiles under them.
            GameObject* creativePanel = GameObject::Create("UICreativeInfo", c);
            Rect(creativePanel, {1000, 500}, {920, 300});
            creativePanel->AddComponent<Image>();
            creative = creativePanel->AddComponent<game::UICreativeInfo>();
            GameObject* tile = GameObject::Create("Tile", creativePanel->transform());
            Rect(tile, {0, 0}, {100, 100});
            tile->AddComponent<Image>();
            Rect(GameObject::Create("Icon", tile->transform()), {10, 10}, {80, 80})
                ->gameObject()
                ->AddComponent<Image>();
            Rect(GameObject::Create("Label", tile->transform()), {0, 0}, {100, 20})->gameObject()->AddComponent<Text>();
            tile->SetActive(false);
            creative->template_ = tile;
            creative->columns = 9;
            creative->spacing = 0;
            Ref<Button>* tabFields[4] = {&creative->button1, &creative->button2, &creative->button3,
                                         &creative->button4};
            Ref<GameObject>* pages[4] = {&creative->buildObj, &creative->toolObj, &creative->gunObj,
                                         &creative->consumeObj};
            Ref<Transform>* contents[4] = {&creative->buildContent, &creative->toolContent, &creative->gunContent,
                                           &creative->consumeContent};
            for (int i = 0; i < 4; ++i) {
                *tabFields[i] =
                    MakeButton("Tab" + std::to_string(i + 1), creativePanel->transform(), {100.0f * float(i), 200});
                GameObject* page = GameObject::Create("Page" + std::to_string(i + 1), creativePanel->transform());
                Rect(page, {0, 0}, {920, 200});
                GameObject* content = GameObject::Create("Content", page->transform());
                Rect(content, {0, 0}, {920, 100});
                *pages[i] = page;
                *contents[i] = content->transform();
                page->SetActive(false);
            }

            // The open-container dialog, below the item card.
            GameObject* openDialog = GameObject::Create("OpenCrate", hint->transform());
            Rect(openDialog, {0, 900}, {300, 100});
            hint->show3 = openDialog;
            hint->confirm3 = MakeButton("Open", openDialog->transform(), {0, 0});
            hint->ads3 = MakeButton("OpenBonus", openDialog->transform(), {100, 0});
            hint->cancel3 = MakeButton("Leave", openDialog->transform(), {200, 0});

            // Touches land on the slot icons; the boxes behind them need not be ray-cast targets,
            // which halves what every touch is tested against.
            for (Transform* slots :
                 {quick->quicktemsParent.Get(), backpack->backpackItemsParent.Get(), spoils->spoilsItemsParent.Get()})
                for (int i = 0; i < slots->childCount(); ++i)
                    slots->GetChild(i)->GetComponent<Image>()->raycastTarget = false;
            // The one-thumb aids: the icon rides above the finger, a frame marks the slot under it
            // and a swap's displaced item flies to where the drag began.
            GameObject* frame = GameObject::Create("DropFrame", c);
            drag->hoverFrame = Rect(frame, {0, 0}, {110, 110});
            frame->AddComponent<Image>()->raycastTarget = false;
            frame->SetActive(false);
            GameObject* flyer = GameObject::Create("SwapFlight", c);
            Rect(flyer, {0, 0}, {80, 80});
            flyer->AddComponent<Image>()->raycastTarget = false;
            drag->swapFlight = flyer->AddComponent<game::SlotFlight>();
            drag->swapFlight->parentRect = c->GetComponent<RectTransform>();
            drag->fingerLift = FINGER_LIFT;
            for (RectTransform* r :
                 {drag->selfRect.Get(), drag->hoverFrame.Get(), flyer->GetComponent<RectTransform>()})
                r->pivot = {0.5f, 0.5f};  // placed by their centres
            hint->transform()->SetAsLastSibling();
            drag->transform()->SetAsLastSibling();
            for (game::UIBase* ui : std::initializer_list<game::UIBase*>{spoils, view, hint}) ui->Init();
            drop = GameObject::Create("Drop")->AddComponent<game::Drop>();
        });
        h.Step();  // first runs: the starting loadout, the drop
    }

    game::UseItem* Crate(int minCount, int maxCount, std::vector<game::ItemType> types) {
        auto* c = GameObject::Create("Crate")->AddComponent<game::UseItem>();
        c->itemName = "Supply crate";
        c->minCount = minCount;
        c->maxCount = maxCount;
        c->itemType = std::move(types);
        return c;
    }

    GameObject* BagIcon(int slot) const {
        return backpack->backpackItemsParent->GetChild(slot)->GetChild(0)->gameObject();
    }
    GameObject* SpoilsIcon(int slot) const {
        return spoils->spoilsItemsParent->GetChild(slot)->GetChild(0)->gameObject();
    }
    // Tile `index` of the page shown.
    GameObject* Tile(int index) const {
        Transform* content = creative->shownPage()->transform()->GetChild(0);
        return content->GetChild(index)->gameObject();
    }
    GameObject* SpoilsBox(int slot) const { return spoils->spoilsItemsParent->GetChild(slot)->gameObject(); }

    // One finger: down on `from`, moved to `to` over a frame, lifted there.
    static void Drag(SceneHarness& h, Vector2 from, Vector2 to, int finger = 0) {
        h.TouchDown(finger, from);
        h.Step();
        h.TouchMove(finger, to);
        h.Step();
        h.TouchUp(finger, to);
        h.Step();
    }
    static void Tap(SceneHarness& h, Vector2 at) {
        h.TouchDown(0, at);
        h.Step();
        h.TouchUp(0, at);
        h.Step();
    }
    static void Press(SceneHarness& h, Button* b) { Tap(h, Center(*b->gameObject())); }
};

}  // namespace engine::test
