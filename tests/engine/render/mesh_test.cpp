/*
 * Checks a mesh's data on the CPU, then its drawing. Combining must transform each part, shift its
 * indices past the vertices before it, and either merge the sub-meshes or keep them apart. Setting
 * triangles must refuse bad lists with a log message, and large meshes must hold to 32-bit
 * indices. The last test draws such a mesh, so a narrowing of indices on the way to the GPU would
 * show as a missing triangle.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(Mesh, CombiningPlacesPartsByTheirTransformsAndKeepsSubMeshesApartOnRequest) {
    auto box = Primitives::Box({2, 2, 2}, Color::Red());
    auto plane = Primitives::Plane(4);
    plane->SetColors({});  // no colours: combined as white
    std::vector<CombineInstance> parts = {
        {box, 0, Matrix4x4::TRS({10, 0, 0}, Quaternion::Identity(), Vector3::One())},
        {plane, 0, Matrix4x4::TRS({0, 5, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2})},
    };
    Mesh merged("merged");
    merged.CombineMeshes(parts, true);
    // 24 vertices from the box, four for each of its six faces, and 4 from the plane.
    EXPECT_EQ(merged.vertexCount(), 28);
    EXPECT_EQ(merged.subMeshCount(), 1);
    EXPECT_EQ(merged.GetTriangles(0).size(), 36u + 6u);
    // The box reaches 1 to each side of x = 10. The plane is square, so its quarter turn leaves
    // its extent at -4 to 4.
    EXPECT_EQ(merged.boundsMax().x, 11);
    EXPECT_EQ(merged.boundsMin().x, -4);  // the plane, scaled to 8 across
    EXPECT_EQ(merged.boundsMax().y, 5);
    EXPECT_EQ(merged.colors()[0], Color::Red());
    // Vertex 24 is the plane's first. The box has colours, so the merged mesh needs one for the
    // plane's vertices too.
    EXPECT_EQ(merged.colors()[24], Color::White());
    EXPECT_EQ(merged.GetTriangles(0)[36], 24u) << "the second part's indices are offset past the first's vertices";

    Mesh separate("separate");
    separate.CombineMeshes(parts, false);
    ASSERT_EQ(separate.subMeshCount(), 2);
    EXPECT_EQ(separate.GetTriangles(1).size(), 6u);
    // The box's 36 indices come first at 2 bytes each, 72 in all, since 28 vertices fit 16-bit
    // indices.
    EXPECT_EQ(separate.SubMeshIndexOffsetBytes(1), 36u * 2);
}

TEST(Mesh, RefusesBadIndicesAndNeeds32BitIndicesPast65536Vertices) {
    test::SceneHarness h;  // collects the log
    Mesh m("tri");
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Three refusals: an index equal to the vertex count, a list that is not whole triangles, and
    // a sub-mesh the mesh does not have.
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles({0, 1}));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1));
    EXPECT_TRUE(h.Logged("Mesh 'tri' SetTriangles: index 3 is out of range [0, 3)"));
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    m.RecalculateNormals();
    // The edges (0, 1, 0) and (1, 0, 0) have the cross product (0, 0, -1).
    EXPECT_NEAR(m.normals()[0].z, -1, 1e-6) << "clockwise seen from -Z faces -Z";

    Mesh big("big");
    big.SetVertices(std::vector<Vector3>(70000));
    EXPECT_EQ(big.indexFormat(), IndexFormat::UInt32);
    // Asking for 16 bits is refused and logged, as the last index, 69999, is past 65535.
    big.SetIndexFormat(IndexFormat::UInt16);
    EXPECT_EQ(big.indexFormat(), IndexFormat::UInt32);
    EXPECT_TRUE(h.Logged("Mesh 'big'"));
}

// A 32-bit mesh whose drawn triangle uses vertices past 65 535 shows on screen.
TEST(Mesh, ThirtyTwoBitIndicesDraw) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(64, 64);
    h.LoadFixture([](Scene&) {
        GameObject* cam = GameObject::Create("camera");
        cam->AddComponent<Camera>()->backgroundColor = Color::Black();
        cam->transform()->SetPosition({0, 0, -5});
        std::vector<Vector3> v(70003);
        // Cut to 16 bits, 70000 would become 4464, and likewise for the other two. Those vertices
        // all share one point, so the triangle would have no area and the middle pixel would stay
        // black.
        v[70000] = {-1, -1, 0}, v[70001] = {0, 1, 0}, v[70002] = {1, -1, 0};
        auto mesh = std::make_shared<Mesh>("wide");
        mesh->SetVertices(std::move(v));
        mesh->SetTriangles({70000, 70001, 70002});
        auto material = std::make_shared<Material>();
        material->EnableKeyword("UNLIT");
        GameObject::Create("tri")->AddComponent<MeshRenderer>(mesh, material);
    });
    ASSERT_TRUE(r.ok());
    h.Step();
    test::Frame f;
    ASSERT_TRUE(f.Read(*r));
    EXPECT_EQ(f.At(32, 30)[0], 255);
    // A corner outside the triangle keeps the background, so the white in the middle is not a
    // picture filled all over.
    EXPECT_EQ(f.At(2, 62)[0], 0);
}
