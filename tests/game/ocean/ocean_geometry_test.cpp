/*
 * Checks the ocean's clipmap grids, first as bare meshes and then as a component in a running
 * scene. The mesh tests look at index width, seams, diagonals and the split into pieces. Shape is
 * tested by flattening triangles to the xz plane and counting how many cover each sample point: 0
 * is a hole, 2 an overlap, 1 is right. The scene tests move a camera or change a setting, step a
 * frame, and then read the ocean's elements: centre, skirt, and one ring and one trim per level.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "game/ocean/OceanGeometry.h"
#include "tests/engine/gpu/GpuTestSupport.h"
#include "tests/game/ocean/waves_test_support.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;
using G = OceanGeometry;

namespace {

// Corners in the space the caller chose: world space for scene elements, the mesh's own for Flat.
struct Triangle {
    Vector3 a, b, c;
};

// Triangles of a mesh in world space (zero-area ones, the folded seams, left out).
void AppendTriangles(const Mesh& mesh, const Matrix4x4& toWorld, std::vector<Triangle>& out) {
    const auto& v = mesh.vertices();
    const auto& t = mesh.GetTriangles();
    for (size_t i = 0; i < t.size(); i += 3) {
        Triangle tri{toWorld.MultiplyPoint3x4(v[t[i]]), toWorld.MultiplyPoint3x4(v[t[i + 1]]),
                     toWorld.MultiplyPoint3x4(v[t[i + 2]])};
        // Twice the signed area in the xz plane; height plays no part. The absolute value is
        // compared, so triangles of either winding are kept.
        const float area = (tri.b.x - tri.a.x) * (tri.c.z - tri.a.z) - (tri.c.x - tri.a.x) * (tri.b.z - tri.a.z);
        if (std::fabs(area) > 1e-6f) out.push_back(tri);
    }
}

// How many triangles cover (x, z) seen from above.
int Coverage(const std::vector<Triangle>& tris, float x, float z) {
    int n = 0;
    for (const Triangle& t : tris) {
        // The sign tells on which side of the edge p to q the point lies. For p = (0, 0) and q =
        // (1, 0) in xz, a point at z = 1 gives 1 and one at z = -1 gives -1.
        auto side = [&](Vector3 p, Vector3 q) { return (q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z); };
        const float d0 = side(t.a, t.b), d1 = side(t.b, t.c), d2 = side(t.c, t.a);
        // Either winding counts as covered. Zero is accepted too, so a point exactly on a shared
        // edge would count for both triangles; samples therefore have to stay off grid lines.
        if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0)) ++n;
    }
    return n;
}

// Points of a rectangle at irregular offsets, so none lands on a grid line.
template <class F>
void ForSamples(float x0, float z0, float x1, float z1, int perSide, F&& f) {
    for (int i = 0; i < perSide; ++i)
        for (int j = 0; j < perSide; ++j) {
            // The sine moves a sample at most 0.31 of a cell from its middle, so each stays within
            // 0.19 to 0.81 of its own cell and inside the rectangle. The offsets depend on i and j
            // only, so each run tests the same points.
            const float u = (float(i) + 0.5f + 0.31f * std::sin(float(i * 7 + j * 13))) / float(perSide);
            const float v = (float(j) + 0.5f + 0.29f * std::cos(float(i * 11 + j * 5))) / float(perSide);
            f(x0 + (x1 - x0) * u, z0 + (z1 - z0) * v);
        }
}

std::vector<Triangle> Flat(const Mesh& mesh) {
    std::vector<Triangle> tris;
    AppendTriangles(mesh, Matrix4x4::Identity(), tris);
    return tris;
}

}  // namespace

// Mesh builders -----------------------------------------------------------------------------------

TEST(OceanClipmapMeshes, IndexWidthFollowsTheVertexCount) {
    // A grid has (width + 1) * (height + 1) vertices. The first two cases lie on either side of
    // the switch: 65535 still gets 16-bit indices, 65536 gets 32-bit ones.
    struct Case {
        int width, height;
        IndexFormat want;
    };
    for (Case c : {Case{254, 256, IndexFormat::UInt16},     // 255 × 257 = 65535 vertices
                   Case{255, 255, IndexFormat::UInt32},     // 65536
                   Case{242, 242, IndexFormat::UInt16}}) {  // the default centre grid, k = 121
        const auto mesh = G::CreatePlaneMesh(c.width, c.height, 1, G::All, 0);
        EXPECT_EQ(mesh->indexFormat(), c.want) << c.width << " x " << c.height;
        // Two triangles of three indices per quad. Folded seams do not lower the number, because
        // their zero-area triangles stay in the index list.
        EXPECT_EQ(mesh->GetTriangles().size(), size_t(c.width) * size_t(c.height) * 6);
    }
    EXPECT_EQ(G::CreateRingMesh(121, 1)->indexFormat(), IndexFormat::UInt16);
}

// Folding leaves edge vertices at twice the spacing, which is the spacing of a grid half as fine,
// so the two can meet without cracks.
TEST(OceanClipmapMeshes, SeamsFoldOddEdgeVerticesOntoEvenOnes) {
    const auto mesh = G::CreatePlaneMesh(2, 2, 1, G::All, 0);
    const auto& v = mesh->vertices();
    // Vertices are stored row by row, three to a row here; j runs along x and i along z.
    auto at = [&](int j, int i) { return v[size_t(i * 3 + j)]; };
    struct Case {
        int j, i;
        Vector3 want;
    };
    // Odd vertices on the four edges move back by one along their edge, so (1, 2) lands on (0, 2).
    // The interior vertex (1, 1) and the corner (2, 2) stay where they are.
    for (Case c : {Case{1, 0, {0, 0, 0}}, Case{1, 2, {0, 0, 2}}, Case{0, 1, {0, 0, 0}}, Case{2, 1, {2, 0, 0}},
                   Case{1, 1, {1, 0, 1}}, Case{2, 2, {2, 0, 2}}}) {
        EXPECT_EQ(at(c.j, c.i).x, c.want.x) << "vertex j=" << c.j << " i=" << c.i;
        EXPECT_EQ(at(c.j, c.i).z, c.want.z) << "vertex j=" << c.j << " i=" << c.i;
    }
    // An edge of even length keeps both ends; only the odd vertices between them fold.
    const auto edge = G::CreatePlaneMesh(4, 1, 2, G::Bottom, 0);
    // With a spacing of 2 the plain row would be 0, 2, 4, 6, 8; the odd vertices 1 and 3 fold back
    // onto 0 and 4.
    const float xs[] = {0, 0, 4, 4, 8};
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(edge->vertices()[size_t(j)].x, xs[j]) << "bottom vertex " << j;
    // The second row begins at index 5, after the five vertices of the first. Only the bottom was
    // asked to be seamed, so this row keeps its even spacing.
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(edge->vertices()[size_t(5 + j)].x, 2.0f * float(j)) << "unseamed top";
    for (const Vector3& n : mesh->normals()) EXPECT_EQ(n.y, 1.0f);
}

// Compares the exact index list, so vertex order and winding are pinned down along with the
// diagonal.
TEST(OceanClipmapMeshes, DiagonalsAlternateLikeACheckerboard) {
    const auto plane = G::CreatePlaneMesh(2, 1, 1, G::None, 0);
    // Quad (0, 0): a = 0, b = 3, c = 4, d = 1, split along a–c; its right neighbour along b–d.
    const std::vector<uint32_t> want = {0, 3, 4, 0, 4, 1, 1, 4, 2, 2, 4, 5};
    EXPECT_EQ(plane->GetTriangles(), want);
    const auto flipped = G::CreatePlaneMesh(2, 1, 1, G::None, 1);
    // The third index belongs to the first triangle: 0, 3, 4 when split along a–c, but 0, 3, 1
    // when split along b–d.
    EXPECT_EQ(flipped->GetTriangles()[2], 1u) << "a shift of 1 flips the whole pattern";
}

// The samples reach past each outline and into each hole, so stray triangles are found as well as
// missing ones.
TEST(OceanClipmapMeshes, RingTrimAndSkirtCoverTheirShapesOnce) {
    // k = 5: half = 2; the ring is 10 × 10 quads with a 6 × 6 hole from 2 to 8.
    const auto ring = Flat(*G::CreateRingMesh(5, 1));
    ForSamples(-1, -1, 11, 11, 48, [&](float x, float z) {
        const bool inside = x > 0 && x < 10 && z > 0 && z < 10;
        const bool hole = x > 2 && x < 8 && z > 2 && z < 8;
        ASSERT_EQ(Coverage(ring, x, z), inside && !hole ? 1 : 0) << "ring at " << x << ", " << z;
    });
    // The trim: the row z in -1..0 for x in -6..0 and the column x in -1..0 for z in -6..-1.
    const auto trim = Flat(*G::CreateTrimMesh(5, 1));
    ForSamples(-8, -8, 1, 1, 36, [&](float x, float z) {
        // The corner square, x and z both in -1..0, belongs to the row alone: the column stops at
        // z = -1. If both held it, the coverage there would be 2.
        const bool row = z > -1 && z < 0 && x > -6 && x<0, column = x> - 1 && x < 0 && z > -6 && z < -1;
        ASSERT_EQ(Coverage(trim, x, z), row || column ? 1 : 0) << "trim at " << x << ", " << z;
    });
    // The skirt covers 0 .. 2S + 1 and leaves the unit hole S .. S + 1.
    const float S = 3;
    const auto skirt = Flat(*G::CreateSkirtMesh(5, S));
    ForSamples(-0.5f, -0.5f, 2 * S + 1.5f, 2 * S + 1.5f, 40, [&](float x, float z) {
        // With S = 3 the outline runs from 0 to 7 and the hole from 3 to 4.
        const bool inside = x > 0 && x < 2 * S + 1 && z > 0 && z < 2 * S + 1;
        const bool hole = x > S && x < S + 1 && z > S && z < S + 1;
        ASSERT_EQ(Coverage(skirt, x, z), inside && !hole ? 1 : 0) << "skirt at " << x << ", " << z;
    });
}

// The pieces the renderer culls one by one hold the element's triangles, each exactly once and with
// the same corners (the folded seams' zero-area ones too), and tiles with nothing in them give none.
TEST(OceanClipmapMeshes, PiecesHoldEveryTriangleOnce) {
    // The piece count is the number of tiles that hold something. The ring split 4 by 4 has 16
    // tiles; the middle four span 2.5 to 7.5, wholly inside the hole, which leaves 12.
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> mesh;
        int tiles;
        size_t pieces;
    };
    // The k = 5 ring is 10 quads across with its hole from 2 to 8: tiles of 2.5 leave the middle four empty.
    for (const Case& c : {Case{"ring", G::CreateRingMesh(5, 1), 4, 12},
                          Case{"seamed centre", G::CreatePlaneMesh(6, 6, 1, G::All, 0), 3, 9},
                          Case{"one tile", G::CreateRingMesh(5, 1), 1, 1}}) {
        // Writes each triangle as nine coordinates in place of its indices, since a piece numbers
        // its vertices differently from the whole mesh. Corner order is kept, so a changed winding
        // would show as a difference.
        auto corners = [](const Mesh& m) {
            std::vector<std::array<float, 9>> out;
            const auto& v = m.vertices();
            const auto& t = m.GetTriangles();
            for (size_t i = 0; i < t.size(); i += 3)
                out.push_back({v[t[i]].x, v[t[i]].y, v[t[i]].z, v[t[i + 1]].x, v[t[i + 1]].y, v[t[i + 1]].z,
                               v[t[i + 2]].x, v[t[i + 2]].y, v[t[i + 2]].z});
            return out;
        };
        const auto pieces = G::SplitIntoPieces(*c.mesh, c.tiles);
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        std::vector<std::array<float, 9>> joined;
        // Tile width along x: 10 / 4 = 2.5 for the ring. With the slack of 2 allowed below, a
        // piece may be up to 4.5 wide.
        const float tile = (c.mesh->boundsMax().x - c.mesh->boundsMin().x) / float(c.tiles);
        for (const auto& piece : pieces) {
            const auto part = corners(*piece);
            joined.insert(joined.end(), part.begin(), part.end());
            EXPECT_EQ(piece->normals().size(), piece->vertices().size()) << c.what;
            // A triangle spans a quad, two where a seam folds it.
            EXPECT_LE(piece->boundsMax().x - piece->boundsMin().x, tile + 2.0f)
                << c.what << ": a piece stays in its tile";
        }
        auto whole = corners(*c.mesh);
        // Splitting changes the order of the triangles, so both lists are sorted first. Comparing
        // them whole then finds a lost triangle and a doubled one alike, which a set would not.
        std::sort(whole.begin(), whole.end());
        std::sort(joined.begin(), joined.end());
        EXPECT_EQ(joined, whole) << c.what;
    }
}

// The component ------------------------------------------------------------------------------------

namespace {

// A scene with a camera as viewer, a wave generator and an ocean on a coarse grid. The pointers
// are filled in while the fixture loads and serve the tests from then on.
struct OceanScene {
    test::SceneHarness h;
    WavesGenerator* waves = nullptr;
    OceanGeometry* ocean = nullptr;
    Transform* viewer = nullptr;

    // With `buildWhileLoading`, a load step builds the grids and no frame has run yet.
    explicit OceanScene(Vector3 eye, int density = 1, int levels = 3, bool buildWhileLoading = false) {
        h.LoadFixture([&](Scene& scene) {
            GameObject* camera = GameObject::Create("Camera");
            camera->AddComponent<Camera>();
            camera->transform()->SetPosition(eye);
            viewer = camera->transform();
            waves = GameObject::Create("Waves")->AddComponent<WavesGenerator>();
            ConfigureSea(*waves);
            ocean = GameObject::Create("Ocean")->AddComponent<OceanGeometry>();
            ocean->wavesGenerator = waves;
            ocean->oceanMaterial = std::make_shared<Material>(Shader::Find("game/ocean/Ocean"), "Ocean");
            ocean->vertexDensity = density;
            ocean->clipLevels = levels;
            ocean->skirtSize = 1;
            if (buildWhileLoading) scene.AddLoadStep("grids", [o = Ref<OceanGeometry>(ocean)] { o->Build(); });
        });
        // This frame lets the component build its grids, so the tests can use centre, rings and
        // trims straight after construction.
        if (!buildWhileLoading) h.Step();
    }

    // The triangles of every renderer that draws: an element's own, or its pieces'.
    std::vector<Triangle> ActiveTriangles() const {
        std::vector<Triangle> tris;
        auto add = [&](const OceanGeometry::Element& e) {
            // Levels switched off for the viewer's height draw nothing, so they must not add
            // coverage.
            if (!e.transform || !e.transform->gameObject()->ActiveInHierarchy()) return;
            if (e.meshRenderer->Enabled())
                AppendTriangles(*e.meshRenderer->mesh, e.transform->LocalToWorldMatrix(), tris);
            for (const auto& piece : e.pieces) {
                EXPECT_FALSE(piece->Enabled() && e.meshRenderer->Enabled()) << "an element draws once";
                // A piece has a transform of its own, which is used here rather than its
                // element's.
                if (piece->Enabled()) AppendTriangles(*piece->mesh, piece->transform()->LocalToWorldMatrix(), tris);
            }
        };
        add(ocean->center);
        add(ocean->skirt);
        for (auto& e : ocean->rings) add(e);
        for (auto& e : ocean->trims) add(e);
        return tris;
    }
};

}  // namespace

// Every sample around the viewer must be covered exactly once by all the active elements together,
// which tests the joints between centre, rings, trims and skirt at once.
TEST(OceanGeometry, ClipmapFollowsTheViewerWithoutHolesOrOverlaps) {
    REQUIRE_GL();
    // k = 5, three levels, lengthScale 10: the rings reach about 64 units behind and 96 ahead of the
    // snapped viewer; the skirt goes on beyond.
    // Drawn by the pieces (the default), or by the elements' own meshes when switched back.
    struct Case {
        Vector3 eye;
        bool pieces;
    };
    // Positions on both sides of zero on each axis put the viewer at different places relative to
    // the snapped grids, which changes how rings and trims have to fit together.
    for (const Case& view :
         {Case{{3.3f, 2, 7.1f}, true}, Case{{-13.7f, 2, -5.2f}, true}, Case{{45.2f, 2, -88.9f}, true},
          Case{{-0.4f, 2, 0.6f}, true}, Case{{101.9f, 2, 33.4f}, true}, Case{{-57.1f, 2, 12.8f}, false}}) {
        const Vector3 eye = view.eye;
        const bool pieces = view.pieces;
        OceanScene s(eye);
        // The constructor has already run one frame with the default, so the switch only shows
        // after the next step.
        s.ocean->cullPieces = pieces;
        s.h.Step();
        ASSERT_EQ(s.ocean->rings.size(), 3u);
        ASSERT_FALSE(s.ocean->rings[0].pieces.empty());
        EXPECT_EQ(s.ocean->rings[0].meshRenderer->Enabled(), !pieces);
        const auto tris = s.ActiveTriangles();
        // The area goes further than the rings on both sides, about 110 behind and 140 ahead, so
        // the joint with the skirt is tested too. That is 60 * 60 = 3600 points per viewer.
        ForSamples(eye.x - 110.37f, eye.z - 110.61f, eye.x + 140.23f, eye.z + 140.77f, 60, [&](float x, float z) {
            ASSERT_EQ(Coverage(tris, x, z), 1)
                << "viewer at " << eye.x << ", " << eye.z << "; point " << x << ", " << z;
        });
        const Vector3 c = s.ocean->center.transform->Position();
        // The grid moves in snapped steps, so its place relative to the viewer varies; the bound
        // leaves room for that.
        EXPECT_LT(std::fabs(c.x + 10 - eye.x), 12) << "the finest grid lies under the viewer";
        EXPECT_EQ(c.y, 0.0f) << "at the height of the ocean's object";
        EXPECT_TRUE(s.h.problems().empty()) << s.h.problems().front();
    }
}

TEST(OceanGeometry, DetailMaterialsFollowTheViewerHeight) {
    REQUIRE_GL();
    // Eight levels are needed to see all three materials: at this height rings 0 to 2 use the near
    // one, 3 and 4 the middle one, and the rest the far one.
    OceanScene s({0, 10, 0}, 1, 8);
    OceanGeometry& o = *s.ocean;
    // Returns the bare pointer, so the checks compare which material object is assigned and not
    // merely equal settings.
    auto uses = [](const OceanGeometry::Element& e) { return e.meshRenderer->materials.at(0).get(); };
    Material *near = o.materials[0].get(), *mid = o.materials[1].get(), *far = o.materials[2].get();
    EXPECT_TRUE(near->IsKeywordEnabled(G::CLOSE_KEYWORD) && !near->IsKeywordEnabled(G::MID_KEYWORD));
    EXPECT_TRUE(mid->IsKeywordEnabled(G::MID_KEYWORD) && !mid->IsKeywordEnabled(G::CLOSE_KEYWORD));
    EXPECT_TRUE(far->keywords().empty());
    EXPECT_NE(near->GetTexture("_Displacement_c2"), nullptr) << "the copies carry the cascade bindings";

    struct Case {
        float height;
        int active;
        Material* center;
        std::vector<Material*> rings;
    };
    // The order matters: height 100 switches levels 4 to 7 off, and going down to 0.2 afterwards
    // shows that they come back on. Very close to the water the assignment is the same as at
    // height 10.
    for (const Case& c : {Case{10, 8, near, {near, near, near, mid, mid, far, far, far}},
                          Case{100, 4, mid, {mid, far, far, far, far, far, far, far}},
                          Case{0.2f, 8, near, {near, near, near, mid, mid, far, far, far}}}) {
        s.viewer->SetPosition({0, c.height, 0});
        s.h.Step();
        EXPECT_EQ(o.ActiveLodlevels(), c.active) << "height " << c.height;
        EXPECT_EQ(uses(o.center), c.center) << "height " << c.height;
        // Inactive levels are checked too: at height 100 rings 4 to 7 are off but still carry the
        // far material.
        for (size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(uses(o.rings[i]), c.rings[i]) << "ring " << i << " at height " << c.height;
            EXPECT_EQ(uses(o.trims[i]), c.rings[i]) << "trim " << i << " at height " << c.height;
            EXPECT_EQ(o.rings[i].transform->gameObject()->ActiveSelf(), int(i) < c.active);
        }
    }
}

TEST(OceanGeometry, RebuildsOnlyWhenTheGridChanges) {
    REQUIRE_GL();
    OceanScene s({0, 2, 0});
    OceanGeometry& o = *s.ocean;
    // Kept only to compare identity: another address later means that the centre was built anew.
    // It must not be dereferenced after a rebuild.
    const Transform* first = o.center.transform.Get();
    // This is a different float from the 1 the scene was built with, so a plain inequality test
    // would rebuild here.
    o.skirtSize = 1.000001f;
    s.h.Step();
    EXPECT_EQ(o.center.transform.Get(), first) << "a change below the float tolerance is no change";
    o.skirtSize = 2;
    s.h.Step();
    EXPECT_NE(o.center.transform.Get(), first);
    o.clipLevels = 4;
    s.h.Step();
    EXPECT_EQ(o.rings.size(), 4u);
    // One more frame, so that elements destroyed by the rebuild have left the child list before it
    // is counted.
    s.h.Step();
    // Four rings, four trims, the centre and the skirt make 10. Culling pieces do not count, so
    // they must not be direct children of the ocean's object.
    EXPECT_EQ(o.transform()->childCount(), 4 + 4 + 2) << "old elements, switched-off levels included, are gone";
}

TEST(OceanGeometry, GridsBuiltWhileLoadingCarryEveryDetailMaterialAndPlayKeepsThem) {
    REQUIRE_GL();
    // Built by the load step, so everything up to the explicit Step below is checked before any
    // frame has run.
    OceanScene s({0, 2, 0}, 1, 8, true);
    OceanGeometry& o = *s.ocean;
    ASSERT_EQ(o.rings.size(), 8u);
    // A set drops repeats, so eight rings come down to the distinct materials in use, which must
    // be exactly the three variants.
    std::set<const Material*> used;
    for (const auto& ring : o.rings) used.insert(ring.meshRenderer->materials.at(0).get());
    EXPECT_EQ(used, (std::set<const Material*>{o.materials[0].get(), o.materials[1].get(), o.materials[2].get()}))
        << "the load's draw preparation sees every variant play uses";
    const Transform* built = o.center.transform.Get();
    // Two frames, so that Start and at least one Update have had their chance to rebuild.
    s.h.Step(2);
    EXPECT_EQ(o.center.transform.Get(), built) << "neither Start nor the first Update builds the grids again";
    // 8 rings, 8 trims, centre and skirt are 18; a second set of elements left beside the first
    // would raise the number.
    EXPECT_EQ(o.transform()->childCount(), 8 + 8 + 2);
    EXPECT_TRUE(s.h.problems().empty()) << s.h.problems().front();
}

TEST(OceanGeometry, DebugTintWinsOverPropertyCopies) {
    REQUIRE_GL();
    OceanScene s({0, 2, 0});
    OceanGeometry& o = *s.ocean;
    // Changed on the source after the copies were made, so a copy shows 0.7 only once properties
    // are copied again.
    o.oceanMaterial->SetFloat("_FoamThreshold", 0.7f);
    // Both switches go on together to show which one takes precedence.
    o.updateMaterialProperties = o.showMaterialLods = true;
    s.h.Step();
    EXPECT_EQ(o.materials[1]->GetFloat("_FoamThreshold"), 0.0f) << "not copied while tinting";
    EXPECT_EQ(o.materials[0]->GetColor(G::TINT_PROPERTY), Color(0.6f, 0, 0, 0.6f));
    EXPECT_EQ(o.materials[2]->GetColor(G::TINT_PROPERTY), Color(0, 0, 0.6f, 0.6f));
    // Property copying is still switched on, so the next frame carries the pending 0.7 over.
    o.showMaterialLods = false;
    s.h.Step();
    EXPECT_EQ(o.materials[1]->GetFloat("_FoamThreshold"), 0.7f);
    EXPECT_TRUE(o.materials[1]->IsKeywordEnabled(G::MID_KEYWORD)) << "keywords applied again after the copy";
}
