// Faceted meshes: faces that share vertices keep their own colours, on their last vertex, with the
// corners and winding they were given; and a FACE_COLORS material draws each face in its colour.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/FacetedMesh.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// Points (position and normal) and faces over them, each face a colour of its own.
struct Shape {
    std::vector<Vector3> positions, normals;
    std::vector<std::array<uint32_t, 3>> faces;
    uint32_t Point(Vector3 p, Vector3 n) {
        for (size_t i = 0; i < positions.size(); ++i)
            if ((positions[i] - p).SqrMagnitude() < 1e-8f) return uint32_t(i);
        positions.push_back(p);
        normals.push_back(n);
        return uint32_t(positions.size() - 1);
    }
    static Color ColorOf(size_t face) {
        return {float(face % 7) / 7, float(face / 7 % 7) / 7, float(face / 49) / 7, 1};
    }
};

// A bumpy 8 × 8-cell height field, two faces a cell, as the island's surface is built.
Shape Grid() {
    constexpr int CELLS = 8, SIDE = CELLS + 1;
    Shape s;
    for (int k = 0; k < SIDE; ++k)
        for (int i = 0; i < SIDE; ++i) {
            const float h = std::sin(float(i) * 1.3f) * std::cos(float(k) * 0.7f);
            s.Point({float(i), h, float(k)}, Vector3{-h, 1, 0.5f * h}.Normalized());
        }
    auto at = [](int i, int k) { return uint32_t(k * SIDE + i); };
    for (int k = 0; k < CELLS; ++k)
        for (int i = 0; i < CELLS; ++i) {
            s.faces.push_back({at(i, k), at(i, k + 1), at(i + 1, k + 1)});
            s.faces.push_back({at(i, k), at(i + 1, k + 1), at(i + 1, k)});
        }
    return s;
}

// An octahedron split once into 32 faces over 18 points, its faces given in a scrambled order, so
// that the faces meet their corners in no pattern.
Shape Ball() {
    Shape s;
    auto point = [&](Vector3 p) { return s.Point(p.Normalized(), p.Normalized()); };
    const Vector3 axes[6] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}};
    std::vector<std::array<uint32_t, 3>> all;
    for (int i = 0; i < 4; ++i)
        for (Vector3 pole : {axes[4], axes[5]}) {
            Vector3 p = pole, q = axes[(i + 1) % 4], r = axes[i];
            if (pole.y < 0) std::swap(q, r);
            Vector3 pq = (p + q) * 0.5f, qr = (q + r) * 0.5f, rp = (r + p) * 0.5f;
            for (auto [x, y, z] :
                 {std::array{p, pq, rp}, std::array{pq, q, qr}, std::array{rp, qr, r}, std::array{pq, qr, rp}})
                all.push_back({point(x), point(y), point(z)});
        }
    for (size_t i = 0; i < all.size(); ++i) s.faces.push_back(all[(i * 13) % all.size()]);  // 13 is prime to 32
    return s;
}

}  // namespace

TEST(FacetedMesh, FacesKeepCornersWindingAndColourEachOnAVertexOfItsOwn) {
    struct Case {
        const char* shape;
        Shape (*make)();
        int mostVertices;  // a vertex per face, and a few spare ones where a face could not end on one
    };
    for (const Case& c : {Case{"grid", Grid, 128 + 9}, Case{"ball", Ball, 32 + 6}}) {
        SCOPED_TRACE(c.shape);
        const Shape shape = c.make();
        FacetedMesh b;
        for (size_t p = 0; p < shape.positions.size(); ++p) b.AddPoint(shape.positions[p], shape.normals[p]);
        for (size_t f = 0; f < shape.faces.size(); ++f)
            b.AddTriangle(shape.faces[f][0], shape.faces[f][1], shape.faces[f][2], Shape::ColorOf(f));
        ASSERT_EQ(b.triangleCount(), int(shape.faces.size()));
        EXPECT_LE(b.vertexCount(), c.mostVertices)
            << "against " << 3 * shape.faces.size() << " with a vertex per corner";
        std::shared_ptr<Mesh> mesh = b.Finish("faceted", true);
        EXPECT_TRUE(b.empty());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& colors = mesh->colors();
        const auto& indices = mesh->GetTriangles();
        ASSERT_EQ(indices.size(), 3 * shape.faces.size());
        ASSERT_EQ(n.size(), v.size());

        std::set<uint32_t> lastVertices;
        for (size_t f = 0; f < shape.faces.size(); ++f) {
            const uint32_t* t = &indices[3 * f];
            const auto& corners = shape.faces[f];
            lastVertices.insert(t[2]);
            // The face's colour on its last vertex.
            const Color got = colors[t[2]], want = Shape::ColorOf(f);
            EXPECT_LT(std::fabs(got.r - want.r) + std::fabs(got.g - want.g) + std::fabs(got.b - want.b), 1e-6f)
                << "face " << f;
            // The same corners in the same cyclic order (turned, never mirrored), with their normals.
            int turn = -1;
            for (int s = 0; s < 3; ++s) {
                bool same = true;
                for (int j = 0; j < 3; ++j) {
                    const uint32_t point = corners[size_t(s + j) % 3];
                    same = same && (v[t[j]] - shape.positions[point]).SqrMagnitude() < 1e-12f &&
                           (n[t[j]] - shape.normals[point]).SqrMagnitude() < 1e-12f;
                }
                if (same) turn = s;
            }
            EXPECT_GE(turn, 0) << "face " << f << " lost its corners, their normals or its winding";
        }
        EXPECT_EQ(lastVertices.size(), shape.faces.size())
            << "two faces end on one vertex, so one shows the other's colour";
    }
}

TEST(FacetedMesh, ATriangleNamingAMissingPointIsLeftOutAndSaysSo) {
    test::SceneHarness h;
    FacetedMesh b;
    const uint32_t p = b.AddPoint({0, 0, 0}), q = b.AddPoint({1, 0, 0}), r = b.AddPoint({0, 0, 1});
    b.AddTriangle(p, q, 7, Color::White());
    b.AddTriangle(p, q, r, Color::White());
    EXPECT_EQ(b.triangleCount(), 1);
    EXPECT_EQ(b.vertexCount(), 3);
    EXPECT_TRUE(h.Logged("names point 7 of 3")) << "the fault is reported";
}

// Two faces of one quad share two vertices: with FACE_COLORS each fills with its own colour; the
// same mesh under a plain material blends the colours across both faces.
TEST(FacetedMesh, AFaceColorsMaterialDrawsEachFaceInItsOwnColour) {
    REQUIRE_GL();
    constexpr int W = 96, H = 96;
    test::SceneHarness h;
    test::ScopedRenderer renderer{W, H};
    ASSERT_TRUE(renderer.ok());
    FacetedMesh b;
    const uint32_t p00 = b.AddPoint({-1, -1, 0}), p10 = b.AddPoint({1, -1, 0}), p01 = b.AddPoint({-1, 1, 0}),
                   p11 = b.AddPoint({1, 1, 0});
    const Color RED(1, 0, 0), BLUE(0, 0, 1);
    b.AddTriangle(p00, p01, p11, RED);   // upper left
    b.AddTriangle(p00, p11, p10, BLUE);  // lower right
    std::shared_ptr<Mesh> quad = b.Finish("quad", false);
    ASSERT_LT(quad->vertexCount(), 6) << "the faces share vertices";
    auto faces = std::make_shared<Material>(nullptr, "faces"), blended = std::make_shared<Material>(nullptr, "blended");
    for (auto* m : {faces.get(), blended.get()}) m->EnableKeyword("UNLIT");
    faces->EnableKeyword("FACE_COLORS");
    Ref<MeshRenderer> drawn;
    h.LoadFixture([&](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        cam->transform()->SetPosition({0, 0, -3});  // looking along +z, so +x is to the right
        GameObject* q = GameObject::Create("quad");
        drawn = q->AddComponent<MeshRenderer>(quad, faces);
    });
    auto draw = [&] {
        h.Step();
        test::Frame f;
        EXPECT_TRUE(f.Read(*renderer));
        return f;
    };
    // Screen points well inside each face (the quad spans the middle of the view).
    const int upperLeft[2] = {W / 2 - 12, H / 2 + 12}, lowerRight[2] = {W / 2 + 12, H / 2 - 12};
    const uint8_t red[3] = {255, 0, 0}, blue[3] = {0, 0, 255};
    test::Frame f = draw();
    EXPECT_EQ(f.ShareDifferentFrom(upperLeft[0] - 4, upperLeft[1] - 4, upperLeft[0] + 4, upperLeft[1] + 4, red, 2), 0)
        << "upper left face";
    EXPECT_EQ(f.ShareDifferentFrom(lowerRight[0] - 4, lowerRight[1] - 4, lowerRight[0] + 4, lowerRight[1] + 4, blue, 2),
              0)
        << "lower right face";

    drawn->materials = {blended};
    f = draw();
    const uint8_t* mixed = f.At(upperLeft[0], upperLeft[1]);
    EXPECT_GT(int(mixed[2]), 20) << "interpolated colours mix the shared vertices' colours";
}
