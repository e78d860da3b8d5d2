/*
 * Builds box and plane meshes from vertex and index lists, giving each face its own four corners
 * so its normal stays flat, and splitting each quad into triangles 0-1-2 and 0-2-3.
 */
#include "engine/render/Primitives.h"

#include <vector>

namespace engine {

std::shared_ptr<Mesh> Primitives::Box(Vector3 size, Color color) {
    Vector3 h = size * 0.5f;
    // Each face: outward normal, then two axes spanning it so that (u × v) = normal.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    std::vector<Vector3> v, n;
    std::vector<uint32_t> idx;
    for (auto& f : faces) {
        uint32_t base = uint32_t(v.size());
        for (int k = 0; k < 4; ++k) {
            // k walks the corners (-,-), (+,-), (+,+), (-,+) along the two axes; reversing it
            // would flip the winding that back-face culling relies on.
            float su = (k == 1 || k == 2) ? 1.0f : -1.0f, sv = (k >= 2) ? 1.0f : -1.0f;
            Vector3 p = f[0] + f[1] * su + f[2] * sv;
            // For size (2, 4, 6), h is (1, 2, 3), so the +X face's first corner (1, -1, -1)
            // becomes (1, -2, -3).
            v.push_back(Vector3::Scale(p, h));
            n.push_back(f[0]);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) idx.push_back(base + i);
    }
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetColors(std::vector<Color>(24, color));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}

std::shared_ptr<Mesh> Primitives::Plane(float sizeUnits, Color color) {
    float h = sizeUnits * 0.5f;
    auto mesh = std::make_shared<Mesh>("Plane");
    // Same corner order as Box's top face, so the plane shows from above.
    mesh->SetVertices({{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}});
    mesh->SetNormals(std::vector<Vector3>(4, Vector3::Up()));
    mesh->SetColors(std::vector<Color>(4, color));
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

}  // namespace engine
