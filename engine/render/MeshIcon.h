// Pictures of meshes for the UI, drawn off-screen on the CPU: an orthographic view along a chosen
// direction, fitted to the meshes' bounds, flat-shaded by face with vertex colours under one light,
// with a thin dark outline so the shape reads on any slot. Anti-aliased by 3×3 supersampling.
// Needs no GL context, so icons exist wherever a scene is built (headless runs and tests too).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

struct MeshIconPart {
    std::shared_ptr<const Mesh> mesh;
    Matrix4x4 transform;  // the part's space → the picture's model space
};

struct MeshIconView {
    Vector3 direction{-1, -0.6f, 1};  // the way the view looks at the model
    Vector3 up{0, 1, 0};
    Vector3 lightDirection{0.4f, -1, 0.7f};  // the way the light shines
    float ambient = 0.45f;                   // light on faces turned away
    float margin = 0.08f;                    // fraction of the picture left clear round the model
    Color outline{0.05f, 0.05f, 0.06f, 0.9f};
};

class MeshIcon {
public:
    // `size` × `size` RGBA8 pixels, row 0 at the top; clear where there is no model. Missing vertex
    // colours draw white. An empty model gives a clear picture.
    static std::vector<uint8_t> Render(const std::vector<MeshIconPart>& parts, const MeshIconView& view, int size);
};

}  // namespace engine
