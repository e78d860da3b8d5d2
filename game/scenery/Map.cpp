/*
 * Gives each direct child of `threes` a random heading about the vertical axis, in whole degrees,
 * and does nothing when that reference is unset.
 */
#include "game/scenery/Map.h"

namespace game {

void Map::Three() {
    GameObject* parent = threes.Get();
    if (!parent) return;
    Transform* t = parent->transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->SetEulerAngles({0, float(Random::Range(0, 361)), 0});
}

}  // namespace game
