/*
 * Init resets each crate that still exists, shows it and moves it to its own random whole-number x
 * and z, from -300 to 299, at the drop height.
 */
#include "game/inventory/Drop.h"

#include "engine/scene/Transform.h"

namespace game {

void Drop::Init() {
    ++_initCount;
    for (const Ref<UseItem>& ref : useItems) {
        UseItem* container = ref.Get();
        if (!container) continue;  // a crate gone with its scene object
        int x = Random::Range(AREA_MIN, AREA_END);
        int z = Random::Range(AREA_MIN, AREA_END);
        container->Init();
        container->gameObject()->SetActive(true);
        container->transform()->SetPosition(Vector3(float(x), HEIGHT, float(z)));
    }
}

}  // namespace game
