// The daily supply drop: every container it lists is re-armed (emptied, unopened, shown) high above
// a random point of the island when the scene starts and every morning after a night, and falls
// from there.
#pragma once

#include <vector>

#include "game/core/Engine.h"
#include "game/inventory/UseItem.h"

namespace game {

class Drop final : public Component {
    ENGINE_COMPONENT(Drop)
public:
    static constexpr int AREA_MIN = -300, AREA_END = 300;  // units: the drop square, upper bound excluded
    static constexpr float HEIGHT = 500;                   // units above sea level the crates start at

    AudioClipPtr clip;                   // set up with the scene; the drop itself does not play it
    std::vector<Ref<UseItem>> useItems;  // the containers re-armed each morning

    // Re-arms every container.
    void Init();

    int initCount() const { return _initCount; }  // layouts made in this scene, the first run's included

protected:
    void Start() override { Init(); }

private:
    int _initCount = 0;
};

}  // namespace game
