// The menu scene: where the game starts and where game over returns to.
#pragma once

#include "engine/scene/Scene.h"

namespace content {

void BuildMenuScene(engine::Scene& scene);

}  // namespace content
