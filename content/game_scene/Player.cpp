#include "content/game_scene/GameScene.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace content {

using namespace engine;

void BuildPlayer(GameSceneParts& parts) {
    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 2, 0});
    GameObject* eye = GameObject::Create("PlayerCamera", player->transform());
    eye->tag = "MainCamera";
    eye->transform()->SetLocalPosition({0, 0.7f, 0});
    eye->AddComponent<Camera>();
    parts.player = player;
    parts.playerCamera = eye;
}

}  // namespace content
