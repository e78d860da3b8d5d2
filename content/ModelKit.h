// Low-poly models built by code: flat-coloured convex parts (boxes, tapered blocks, prisms) added to
// one mesh. Every triangle has its own three vertices and one colour, and faces outward, so the lit
// material shades each face on its own and the model reads as faceted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

class ModelKit {
public:
    // Parts are placed in the model's space after an optional pose (rotation about `pivot`, then a
    // move); SetPose applies to the parts added after it.
    void SetPose(engine::Quaternion rotation, engine::Vector3 pivot = {}, engine::Vector3 offset = {});
    void ClearPose();

    // An axis-aligned (in the pose) box.
    void Box(engine::Vector3 center, engine::Vector3 size, engine::Color color);
    // A block from two end faces: the rectangle `a` (centre, half-width x, half-height y) at z = a.z
    // to the rectangle `b` at z = b.z, so it can taper and slant (stocks, magazines, wedges).
    void Block(engine::Vector3 aCenter, float aHalfX, float aHalfY, engine::Vector3 bCenter, float bHalfX, float bHalfY,
               engine::Color color);
    // Eight corners: bit 0 of the index picks +x, bit 1 +y, bit 2 +z of the shape. Must be convex.
    void Hexahedron(const engine::Vector3 (&corners)[8], engine::Color color);
    // A prism of `sides` faces round the segment from `from` to `to` (cylinders, barrels, cans).
    void Prism(engine::Vector3 from, engine::Vector3 to, float radius, int sides, engine::Color color,
               engine::Color capColor);
    void Prism(engine::Vector3 from, engine::Vector3 to, float radius, int sides, engine::Color color) {
        Prism(from, to, radius, sides, color, color);
    }
    // One triangle, facing where Cross(b - a, c - a) points (the renderer's front side).
    void Triangle(engine::Vector3 a, engine::Vector3 b, engine::Vector3 c, engine::Color color);

    std::shared_ptr<engine::Mesh> Finish(const std::string& name);
    int triangleCount() const { return int(_indices.size() / 3); }

private:
    engine::Vector3 Place(engine::Vector3 p) const;
    // Adds a convex face (corners in order round it), turned to face away from `inside`.
    void Face(const engine::Vector3* corners, int count, engine::Vector3 inside, engine::Color color);

    std::vector<engine::Vector3> _vertices;
    std::vector<engine::Color> _colors;
    std::vector<uint32_t> _indices;
    engine::Quaternion _rotation = engine::Quaternion::Identity();
    engine::Vector3 _pivot, _offset;
    bool _posed = false;
};

// A colour scaled in brightness (alpha kept at 1).
inline engine::Color Shade(engine::Color c, float amount) { return {c.r * amount, c.g * amount, c.b * amount, 1}; }

}  // namespace content
