// A mark on a surface — a bullet hole — drawn as a small quad lying on the surface whose outward
// normal is `normal`, at its object's position, just above the surface so it never fights with it
// for depth. It shows at full strength for most of `lifetime` seconds after each activation and
// fades over the last `fadeSeconds`; its owner deactivates it (a pooled effect goes back after its
// time). Game time: at time scale 0 it stands still.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Decal final : public Component {
    ENGINE_COMPONENT(Decal)
public:
    Vector3 normal = Vector3::Up();                    // world, unit; set when the mark is placed
    float size = 0.12f;                                // units across
    Color color = Color(0.05f, 0.045f, 0.04f, 0.95f);  // the hole; its rim is drawn lighter
    float lifetime = 1;                                // seconds
    float fadeSeconds = 0.25f;

    float age() const { return _age; }
    float Opacity() const;  // 1 until the fade, then down to 0 at `lifetime`

protected:
    void OnEnable() override { _age = 0; }
    void Update() override;

private:
    float _age = 0;  // game seconds since the last activation
};

}  // namespace engine
