// A small stage for the things in hand: the game's services, player and HUD on a flat ground box,
// the quick bar, backpack and action controls, a wall straight ahead of the eye, an enemy-tagged box
// that can step into the line of fire, and the hand holder in front of the eye.
#pragma once

#include <memory>

#include "content/game_scene/Combat.h"
#include "content/game_scene/Enemies.h"
#include "content/game_scene/GameScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/core/SceneTags.h"
#include "game/enemies/Enemy.h"
#include "game/inventory/UIBackpack.h"
#include "game/inventory/UIQuick.h"
#include "game/items/AxeTool.h"
#include "game/items/BuildItem.h"
#include "game/items/ConsumeItem.h"
#include "game/items/GunItem.h"
#include "game/items/ItemManager.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "tests/game/items/InventoryFixture.h"
#include "tests/support/SceneHarness.h"

namespace combat_test {

using namespace engine;

struct CombatFixture {
    test::SceneHarness h;
    content::GameSceneParts parts;
    content::CombatEffects effects;
    Ref<Transform> hand;
    Ref<GameObject> wall;
    Ref<game::Enemy> enemy;
    Vector3 eye;  // the camera's world position once settled
    int gunSlot = 0;
    Ref<game::ItemManager> catalogue;
    Ref<game::GunItem> gunTemplates[8];

    static constexpr float WALL_DISTANCE = 6;  // from the eye along +Z to the wall's face

    CombatFixture() {
        h.LoadFixture([this](Scene& scene) {
            parts.scene = &scene;
            content::BuildServices(parts);
            content::BuildPlayer(parts);
            content::BuildHud(parts);
            content::LinkPlayerToHud(parts);
            content::BuildHitMarker(parts);
            effects = content::BuildCombatEffects();
            Vector3 feet = parts.player->transform()->Position() - Vector3(0, 1.05f, 0);
            GameObject* ground = GameObject::Create("Ground");
            ground->tag = game::GROUND_TAG;
            ground->layer = game::GROUND_LAYER;
            ground->transform()->SetPosition(feet - Vector3(0, 0.5f, 0));
            ground->AddComponent<BoxCollider>()->size = {60, 1, 60};
            Vector3 eyeAt = parts.playerCamera->transform()->Position();
            GameObject* w = GameObject::Create("Wall");
            w->transform()->SetPosition(eyeAt + Vector3(0, 0, WALL_DISTANCE + 0.5f));
            w->AddComponent<BoxCollider>()->size = {4, 6, 1};
            wall = w;
            // An enemy as the game makes it, standing 3 units ahead, kept out of play until a test
            // walks it into the line of fire.
            GameObject* e = engine::Instantiate(*content::BuildEnemyTemplate());
            e->SetActive(false);
            e->transform()->SetPosition({eyeAt.x, feet.y, eyeAt.z + 3});
            enemy = e->GetComponent<game::Enemy>();
            GameObject* holder = GameObject::Create("Hand", parts.playerCamera->transform());
            holder->transform()->SetLocalPosition(content::HAND_POSITION);
            hand = holder->transform();
            if (!scene.FindObjectOfType<game::UIOperation>(true)) BuildItemPanels();
            BuildCatalogue();
        });
        h.Step();
        eye = parts.playerCamera->transform()->Position();
    }

    // Normal play logs no error: an error line would open the error popup and pause the game.
    ~CombatFixture() {
        for (const std::string& line : h.problems()) EXPECT_EQ(line.rfind("warning", 0), 0u) << line;
    }

    // The catalogue in the order the starting loadout reads it: ammunition first, then the eight
    // guns; one building piece.
    void BuildCatalogue() {
        auto* c = GameObject::Create("ItemManager")->AddComponent<game::ItemManager>();
        catalogue = c;
        c->gunItems.push_back(Ref<game::Item>(engine::test::AmmoTemplate("Ammo9", game::BulletType::Bullet9, 30)));
        for (int k = 0; k < 8; ++k) {
            GameObject* model = GameObject::Create("Gun" + std::to_string(k));
            GameObject::Create("Body", model->transform())
                ->AddComponent<MeshRenderer>(Primitives::Box({0.06f, 0.1f, 0.4f}), nullptr);
            model->SetActive(false);
            game::GunItem* gun = content::AddGun(*model, content::GunKind(k), effects);
            gun->itemName = model->name;
            gunTemplates[k] = gun;
            c->gunItems.push_back(Ref<game::Item>(gun));
        }
        GameObject* tile = GameObject::Create("Tile");
        tile->AddComponent<MeshRenderer>(Primitives::Box({1, 0.2f, 1}), nullptr);
        tile->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
        tile->SetActive(false);
        c->buildItems.push_back(Ref<game::Item>(content::AddBuildPiece(*tile, 100, 5)));
        GameObject* axe = GameObject::Create("Axe");
        GameObject::Create("Head", axe->transform())
            ->AddComponent<MeshRenderer>(Primitives::Box({0.1f, 0.1f, 0.5f}), nullptr);
        axe->SetActive(false);
        c->toolItems.push_back(Ref<game::Item>(content::AddAxe(*axe)));
        GameObject* tin = GameObject::Create("Beans");
        GameObject::Create("Can", tin->transform())
            ->AddComponent<MeshRenderer>(Primitives::Box({0.1f, 0.14f, 0.1f}), nullptr);
        tin->SetActive(false);
        c->consumetems.push_back(Ref<game::Item>(content::AddConsumable(*tin, 0, 0.35f, 0, false, 3)));
    }

    // Brings the enemy into play at full health.
    game::Enemy& EnemyInPlay() {
        enemy->gameObject()->SetActive(true);
        enemy->Init();
        return *enemy;
    }

    // The quick bar, the backpack and the action controls, laid out as the inventory tests do.
    void BuildItemPanels() {
        using engine::test::InventoryFixture;
        Transform* c = parts.canvas->transform();
        GameObject* quickPanel = GameObject::Create("UIQuick", c);
        InventoryFixture::Rect(quickPanel, {0, 0}, {800, 100});
        auto* quick = quickPanel->AddComponent<game::UIQuick>();
        quick->quicktemsParent = InventoryFixture::Boxes(quickPanel->transform(), 8, 0, game::UIQuick::SLOT_NAME);
        quick->selectItemPos = hand.Get();
        quick->nullBox = Sprite::Create("empty", 1, 1, {0, 0, 0, 0});
        quick->infoBtn = InventoryFixture::MakeButton("Bag", c, {900, 0});
        GameObject* bagPanel = GameObject::Create("UIBackpack", c);
        InventoryFixture::Rect(bagPanel, {0, 200}, {2000, 100});
        auto* backpack = bagPanel->AddComponent<game::UIBackpack>();
        backpack->backpackItemsParent =
            InventoryFixture::Boxes(bagPanel->transform(), 20, 0, game::UIBackpack::SLOT_NAME);
        backpack->nullBox = quick->nullBox;
        if (!game::DragItem::_instance) {
            GameObject* dragIcon = GameObject::Create("DragItem", c);
            auto* dragRect = InventoryFixture::Rect(dragIcon, {0, 0}, {80, 80});
            dragIcon->AddComponent<Image>()->raycastTarget = false;
            auto* drag = dragIcon->AddComponent<game::DragItem>();
            drag->parentRect = c->GetComponent<RectTransform>();
            drag->selfRect = dragRect;
        }
        GameObject* opPanel = GameObject::Create("UIOperation", c);
        InventoryFixture::Rect(opPanel, {0, 400}, {1000, 300});
        auto* op = opPanel->AddComponent<game::UIOperation>();
        GameObject* controls = GameObject::Create("ItemOperation", opPanel->transform());
        InventoryFixture::Rect(controls, {0, 0}, {1000, 300});
        op->itemOperation = controls;
        op->jumpBtn = InventoryFixture::MakeButton("Jump", opPanel->transform(), {0, 200});
        op->useBtn = InventoryFixture::MakeButton("Use", opPanel->transform(), {100, 200});
        GameObject* f1 = GameObject::Create("Fire1", controls->transform());
        InventoryFixture::Rect(f1, {200, 0}, {100, 100});
        f1->AddComponent<Image>();
        op->fire1Btn = f1->AddComponent<game::FireButton>();
        GameObject* f2 = GameObject::Create("Fire2", opPanel->transform());
        InventoryFixture::Rect(f2, {300, 0}, {100, 100});
        f2->AddComponent<Image>();
        op->fire2Btn = f2->AddComponent<game::FireButton>();
        op->btn1 = InventoryFixture::MakeButton("Btn1", controls->transform(), {400, 0});
        op->btn2 = InventoryFixture::MakeButton("Btn2", controls->transform(), {500, 0});
        op->btn3 = InventoryFixture::MakeButton("Btn3", controls->transform(), {600, 0});
        GameObject* icon = GameObject::Create("Icon", op->btn1->transform());
        InventoryFixture::Rect(icon, {0, 0}, {100, 100});
        op->Image1 = icon->AddComponent<Image>();
        GameObject* ammo = GameObject::Create("Ammo", controls->transform());
        InventoryFixture::Rect(ammo, {700, 0}, {200, 100});
        op->gunBullet = ammo->AddComponent<Text>();
        op->notBulletClip = AudioClip::Create("no ammunition", std::vector<float>(400, 0.2f), 8000);
    }

    // Puts `item` in quick-bar slot `slot` and selects it, as a touch on the slot does.
    void Hold(game::Item* item, int slot) {
        game::UIQuick::Push(item, slot);
        game::UIQuick::SelectItem(slot);
    }

    // A gun of `kind` made from a fresh template, as the catalogue and the backpack would make it,
    // taken in hand.
    game::GunItem* TakeGun(content::GunKind kind) {
        auto* copy = static_cast<game::GunItem*>(gunTemplates[int(kind)]->InstantiateItem());
        Hold(copy, gunSlot++ % game::UIQuick::SLOT_COUNT);
        return copy;
    }
};

}  // namespace combat_test
