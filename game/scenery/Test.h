// A contact probe: every frame it sweeps a unit box, turned like its object, from its position
// over no distance, logs the contact point of every collider it touches (information lines) and
// turns its marker colour red when it touched something, green when not. The marker is for the
// editor; nothing draws it in play.
#pragma once

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "game/core/Engine.h"

namespace game {

class Test final : public Component {
    ENGINE_COMPONENT(Test)
public:
    static constexpr float HALF_SIZE = 0.5f;

    Color color() const { return _color; }
    int contacts() const { return int(_hits.size()); }

protected:
    void Update() override;

private:
    Color _color = Color(0, 1, 0, 1);
    std::vector<RaycastHit> _hits;
};

}  // namespace game
