/*
 * Builds flat-coloured convex solids as an unshared triangle list. Box and Block only work out
 * eight corners for Hexahedron; Hexahedron and Prism pose their corners through Place and hand
 * each polygon to Face, which settles the winding and emits triangles. The pose stays in force for
 * later parts until it is changed or cleared. Vertices, colours and indices pile up across calls
 * until Finish moves them into a mesh.
 */
#include "content/ModelKit.h"

#include <cmath>

namespace content {

using namespace engine;

void ModelKit::SetPose(Quaternion rotation, Vector3 pivot, Vector3 offset) {
    _rotation = rotation;
    _pivot = pivot;
    _offset = offset;
    _posed = true;
}

void ModelKit::ClearPose() {
    _rotation = Quaternion::Identity();
    _pivot = _offset = {};
    _posed = false;
}

// The pivot stays fixed under the rotation: half a turn about y with pivot (1, 0, 0) takes (3, 0,
// 0) to (-1, 0, 0), and only then is the offset added.
Vector3 ModelKit::Place(Vector3 p) const {
    if (!_posed) return p;
    return _pivot + _rotation * (p - _pivot) + _offset;
}

// Stores the corners as given, without Place, because Face passes points that are already posed.
void ModelKit::Triangle(Vector3 a, Vector3 b, Vector3 c, Color color) {
    // The squared cross product is four times the squared area, so this drops areas below about
    // 5e-8.
    if (Vector3::Cross(b - a, c - a).SqrMagnitude() < 1e-14f) return;  // degenerate: nothing to see
    uint32_t base = uint32_t(_vertices.size());
    _vertices.insert(_vertices.end(), {a, b, c});
    _colors.insert(_colors.end(), 3, color);
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

void ModelKit::Face(const Vector3* corners, int count, Vector3 inside, Color color) {
    // The face's normal by Newell's method, robust to a repeated (collapsed) corner.
    Vector3 normal, centre;
    // An edge between two equal corners adds zero, so a quad collapsed to a triangle still gets a
    // usable normal.
    for (int i = 0; i < count; ++i) {
        Vector3 p = corners[i], q = corners[(i + 1) % count];
        normal += Vector3{(p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y)};
        centre += p;
    }
    centre = centre / float(count);
    if (normal.SqrMagnitude() < 1e-14f) return;
    // Triangles (a, b, c) face where Cross(b - a, c - a) points; make that outward.
    bool flip = Vector3::Dot(normal, centre - inside) < 0;
    // A fan from corner 0, valid only for convex faces: four corners give (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < count; ++i) {
        if (flip) Triangle(corners[0], corners[i + 1], corners[i], color);
        else Triangle(corners[0], corners[i], corners[i + 1], color);
    }
}

void ModelKit::Hexahedron(const Vector3 (&c)[8], Color color) {
    Vector3 p[8], inside;
    // Posing comes first, so the centre and the faces tested against it share one space.
    for (int i = 0; i < 8; ++i) inside += (p[i] = Place(c[i]));
    inside = inside / 8.0f;
    // Faces by the bit they hold fixed, corners in order round each.
    static const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
    // A gentle difference between the sides, so the facets read even under flat light.
    static const float tone[6] = {0.94f, 0.94f, 0.88f, 1.04f, 0.97f, 1.0f};
    for (int f = 0; f < 6; ++f) {
        Vector3 q[4] = {p[faces[f][0]], p[faces[f][1]], p[faces[f][2]], p[faces[f][3]]};
        Face(q, 4, inside, Shade(color, tone[f]));
    }
}

void ModelKit::Box(Vector3 center, Vector3 size, Color color) {
    Vector3 h = size * 0.5f, c[8];
    // Index 5 is binary 101, so it gives +x, -y, +z.
    for (int i = 0; i < 8; ++i) c[i] = center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
    Hexahedron(c, color);
}

void ModelKit::Block(Vector3 a, float ax, float ay, Vector3 b, float bx, float by, Color color) {
    Vector3 c[8];
    for (int i = 0; i < 8; ++i) {
        bool far = i & 4;
        Vector3 o = far ? b : a;
        float hx = far ? bx : ax, hy = far ? by : ay;
        c[i] = o + Vector3{i & 1 ? hx : -hx, i & 2 ? hy : -hy, 0};
    }
    Hexahedron(c, color);
}

void ModelKit::Prism(Vector3 from, Vector3 to, float radius, int sides, Color color, Color capColor) {
    Vector3 axis = (to - from).Normalized();
    // An axis close to vertical would make the cross product with Up nearly vanish, so Right takes
    // over.
    Vector3 helper = std::fabs(axis.y) < 0.9f ? Vector3::Up() : Vector3::Right();
    Vector3 u = Vector3::Cross(axis, helper).Normalized(), v = Vector3::Cross(axis, u);
    std::vector<Vector3> ring0(static_cast<size_t>(sides)), ring1(static_cast<size_t>(sides));
    for (int i = 0; i < sides; ++i) {
        // The half step turns flats, not corners, towards u and v: four sides start at 45 degrees.
        float a = 6.2831853f * (float(i) + 0.5f) / float(sides);
        Vector3 d = (u * std::cos(a) + v * std::sin(a)) * radius;
        ring0[size_t(i)] = Place(from + d);
        ring1[size_t(i)] = Place(to + d);
    }
    Vector3 inside = Place((from + to) * 0.5f);
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        Vector3 q[4] = {ring0[size_t(i)], ring0[size_t(j)], ring1[size_t(j)], ring1[size_t(i)]};
        Face(q, 4, inside, Shade(color, 0.92f + 0.08f * float(i % 2)));
    }
    Face(ring0.data(), sides, inside, capColor);
    Face(ring1.data(), sides, inside, capColor);
}

std::shared_ptr<Mesh> ModelKit::Finish(const std::string& name) {
    auto mesh = std::make_shared<Mesh>(name);
    // 65536 vertices still fit 16-bit indices, whose highest value is 65535.
    if (_vertices.size() > 65536) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->SetVertices(std::move(_vertices));
    mesh->SetColors(std::move(_colors));
    mesh->SetTriangles(std::move(_indices));
    // A moved-from vector has unspecified contents; clearing lets the kit start another mesh, with
    // the pose kept.
    _vertices.clear();
    _colors.clear();
    _indices.clear();
    return mesh;
}

}  // namespace content
