// Builds a low-poly mesh whose triangles share their corners' vertices yet keep one colour each.
// Drawn with a FACE_COLORS material (engine/render/shaders/Lit.glsl), a triangle takes the colour
// of its last vertex (the provoking vertex of flat interpolation, in GL and GL ES alike), so a
// corner shared by six faces needs about one vertex per face that names it last rather than one
// per face: a height-field grid comes to about two vertices per point against six per cell with a
// vertex of its own at every corner. A software renderer shades every vertex it is sent on the
// drawing thread, so this is most of what a large surface costs there.
//
//     FacetedMesh b;
//     uint32_t p = b.AddPoint(position, normal);   // each corner once
//     b.AddTriangle(p, q, r, colour);              // in the winding the mesh is to have
//     auto mesh = b.Finish("Ground", true);
//
// Each triangle is turned (never mirrored, so its winding stays) to end on a corner whose point
// still has a vertex no other triangle ends on; a point gets another vertex only when none of the
// three has one to spare.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace engine {

class FacetedMesh {
public:
    // A corner at `position` with the surface's `normal` there (used when Finish keeps normals).
    uint32_t AddPoint(Vector3 position, Vector3 normal = Vector3::Zero());
    // One face over three points given by AddPoint, in the winding the mesh is to have.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, Color color);

    int pointCount() const { return int(_points.size()); }
    int triangleCount() const { return int(_indices.size() / 3); }
    int vertexCount() const { return int(_vertexPoint.size()); }
    bool empty() const { return _indices.empty(); }

    // The mesh (32-bit indices), with the points' normals when `withNormals`; the builder is left
    // empty. Points no triangle names get no vertex.
    std::shared_ptr<Mesh> Finish(const std::string& name, bool withNormals);

private:
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    struct Point {
        Vector3 position, normal;
        uint32_t firstVertex = NONE;  // any vertex of the point, for the corners a face does not end on
        uint32_t spareVertex = NONE;  // a vertex of the point that no face ends on yet, if any
    };
    uint32_t NewVertex(uint32_t point, Color color);
    uint32_t AnyVertex(uint32_t point);

    std::vector<Point> _points;
    std::vector<uint32_t> _vertexPoint;  // per vertex: its point
    std::vector<Color> _vertexColor;     // per vertex: the colour of the face ending on it
    std::vector<uint32_t> _indices;
};

}  // namespace engine
