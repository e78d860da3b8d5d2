#include "content/menu_scene/MenuScene.h"

#include "engine/render/Camera.h"

namespace content {

using namespace engine;

void BuildMenuScene(Scene&) {
    GameObject* camera = GameObject::Create("MenuCamera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
}

}  // namespace content
