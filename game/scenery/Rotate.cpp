#include "game/scenery/Rotate.h"

namespace game {

void Rotate::Update() {
    // Yaw is applied last in our Euler order, so adding to it turns about the world's vertical
    // axis and keeps the other two angles.
    Vector3 e = transform()->EulerAngles();
    e.y += Time::deltaTime() * rotationsPerSecond * 360.0f;
    transform()->SetEulerAngles(e);
}

}  // namespace game
