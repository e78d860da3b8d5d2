#include "engine/render/FacetedMesh.h"

#include "engine/log/Log.h"

namespace engine {

uint32_t FacetedMesh::AddPoint(Vector3 position, Vector3 normal) {
    _points.push_back({position, normal});
    return uint32_t(_points.size() - 1);
}

uint32_t FacetedMesh::NewVertex(uint32_t point, Color color) {
    const uint32_t v = uint32_t(_vertexPoint.size());
    _vertexPoint.push_back(point);
    _vertexColor.push_back(color);
    if (_points[point].firstVertex == NONE) _points[point].firstVertex = v;
    return v;
}

uint32_t FacetedMesh::AnyVertex(uint32_t point) {
    Point& p = _points[point];
    if (p.firstVertex == NONE) p.spareVertex = NewVertex(point, Color::White());
    return p.firstVertex;
}

void FacetedMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, Color color) {
    const uint32_t corners[3] = {a, b, c};
    for (uint32_t p : corners)
        if (p >= _points.size()) {
            Log::Error("FacetedMesh: a triangle names point " + std::to_string(p) + " of " +
                       std::to_string(_points.size()) + "; the triangle is left out");
            return;
        }
    // The corner to end on: one whose point has a vertex to spare, c first (the order as given);
    // else a point with no vertex yet, whose first vertex this becomes; else c, with a new vertex.
    int last = -1;
    for (int j : {2, 0, 1})
        if (_points[corners[j]].spareVertex != NONE) {
            last = j;
            break;
        }
    uint32_t lastVertex;
    if (last >= 0) {
        Point& p = _points[corners[last]];
        lastVertex = p.spareVertex;
        p.spareVertex = NONE;
        _vertexColor[lastVertex] = color;
    } else {
        last = 2;
        for (int j : {2, 0, 1})
            if (_points[corners[j]].firstVertex == NONE) {
                last = j;
                break;
            }
        lastVertex = NewVertex(corners[last], color);
    }
    // Turned, not mirrored: (next, after next, last) keeps the winding of (a, b, c).
    _indices.push_back(AnyVertex(corners[(last + 1) % 3]));
    _indices.push_back(AnyVertex(corners[(last + 2) % 3]));
    _indices.push_back(lastVertex);
}

std::shared_ptr<Mesh> FacetedMesh::Finish(const std::string& name, bool withNormals) {
    std::vector<Vector3> vertices, normals;
    vertices.reserve(_vertexPoint.size());
    if (withNormals) normals.reserve(_vertexPoint.size());
    for (uint32_t p : _vertexPoint) {
        vertices.push_back(_points[p].position);
        if (withNormals) normals.push_back(_points[p].normal);
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(vertices));
    if (withNormals) mesh->SetNormals(std::move(normals));
    mesh->SetColors(std::move(_vertexColor));
    mesh->SetTriangles(std::move(_indices));
    *this = FacetedMesh{};
    return mesh;
}

}  // namespace engine
