// Procedural low-poly meshes: every face has its own vertices, so flat colours stay crisp.
// Triangles are wound clockwise as seen from outside.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class Primitives {
public:
    // An axis-aligned box of `size` centred on the origin.
    static std::shared_ptr<Mesh> Box(Vector3 size, Color color = Color::White());
    // A flat square in the XZ plane at y = 0, `sizeUnits` across, facing up.
    static std::shared_ptr<Mesh> Plane(float sizeUnits, Color color = Color::White());
};

}  // namespace engine
