#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "game/core/RayManager.h"
#include "game/core/SceneTags.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"

namespace content {

using namespace engine;

namespace {
// On a gentle rise of the northern hills, a walk from the beach (walking down a steep start leaves
// the ground for a moment), so that the first view (yaw 0, along +Z) looks down over the shore to
// the open sea, with land for a good walk ahead. y comes from the island.
constexpr Vector3 PLAYER_START{0, 0, 300};
constexpr float CAPSULE_HEIGHT = 2;  // units, feet to crown
constexpr float EYE_HEIGHT = 1.7f;   // units above the feet
}  // namespace

void BuildPlayer(GameSceneParts& parts) {
    GameObject* player = GameObject::Create("Player");
    player->tag = game::PLAYER_TAG;
    player->layer = game::PLAYER_LAYER;
    auto* controller = player->AddComponent<CharacterController>();
    controller->height = CAPSULE_HEIGHT;
    controller->radius = 0.5f;
    controller->skinWidth = 0.05f;
    controller->stepOffset = 0.4f;
    controller->slopeLimit = 45;
    controller->collisionMask = ~LayerMask::Layer(game::PLAYER_LAYER);
    float ground = IslandHeight(PLAYER_START.x, PLAYER_START.z);
    player->transform()->SetPosition(
        {PLAYER_START.x, ground + CAPSULE_HEIGHT / 2 + controller->skinWidth, PLAYER_START.z});

    GameObject* feet = GameObject::Create("GroundCheck", player->transform());
    feet->transform()->SetLocalPosition({0, -CAPSULE_HEIGHT / 2, 0});
    auto* movement = player->AddComponent<game::PlayerMovement>();
    movement->groundCheck = feet->transform();
    movement->groundMask = LayerMask::Layer(game::GROUND_LAYER);

    GameObject* eye = GameObject::Create("PlayerCamera", player->transform());
    eye->tag = "MainCamera";
    eye->transform()->SetLocalPosition({0, EYE_HEIGHT - CAPSULE_HEIGHT / 2, 0});
    auto* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    auto* look = eye->AddComponent<game::PlayerCamera>();
    look->playerCamera = camera;
    look->player = player;
    look->mask = Physics::DEFAULT_RAYCAST_LAYERS & ~LayerMask::Layer(game::PLAYER_LAYER);

    GameObject* rays = GameObject::Create("RayManager");
    auto* rayManager = rays->AddComponent<game::RayManager>();
    rayManager->gameCamera = camera;
    rayManager->uiCamera = camera;  // the UI is drawn in screen space; no camera of its own

    parts.player = player;
    parts.playerCamera = eye;
}

void LinkPlayerToHud(GameSceneParts& parts) {
    if (!parts.reticle) {
        // A plain dot in the middle of the screen, on the HUD's canvas or one of its own; touches
        // pass through it.
        GameObject* canvas = parts.canvas.Get();
        if (!canvas) {
            canvas = GameObject::Create("ReticleCanvas");
            canvas->AddComponent<RectTransform>();
            canvas->AddComponent<Canvas>();
        }
        GameObject* dot = GameObject::Create("Reticle", canvas->transform());
        auto* rect = dot->AddComponent<RectTransform>();
        rect->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
        dot->AddComponent<Image>()->raycastTarget = false;
        dot->transform()->SetAsFirstSibling();  // drawn first: every panel covers it
        parts.reticle = dot;
    }
    if (parts.playerCamera) parts.playerCamera->GetComponent<game::PlayerCamera>()->reticle = parts.reticle;
}

}  // namespace content
