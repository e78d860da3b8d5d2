// Ammunition calibres. A gun fires, counts and reloads only stacks of its own calibre.
#pragma once

#include <cstdint>

namespace game {

enum class BulletType : int32_t {
    Bullet44 = 0,   // .44 revolver rounds
    Bullet556 = 1,  // 5.56 mm rifle rounds
    Bullet762 = 2,  // 7.62 mm rifle rounds
    Bullet9 = 3,    // 9 mm pistol and sub-machine-gun rounds
};

}  // namespace game
