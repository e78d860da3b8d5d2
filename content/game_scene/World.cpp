#include "content/game_scene/GameScene.h"
#include "engine/scene/Transform.h"

namespace content {

using namespace engine;

void BuildWorld(GameSceneParts& parts) {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetLocalEulerAngles({50, -30, 0});
    parts.sun = sun;
}

}  // namespace content
