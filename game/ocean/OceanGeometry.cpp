/*
 * Draws the sea as nested square grids around the viewer: a full grid in the middle, rings whose
 * cells double in size from one to the next, an L-shaped trim in the gap inside a ring, and a
 * skirt round the outside. Build runs once, binds the wave textures, clones three detail materials
 * and creates the child objects. Update then rebinds or rebuilds what has changed, picks materials
 * by cell size, places the grids and sets the fade distances last. Grid meshes are built in cell
 * units, so an element's scale is its cell size.
 */
#include "game/ocean/OceanGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Camera.h"

namespace game {

namespace {

constexpr const char* DISPLACEMENT_PROPERTY[3] = {"_Displacement_c0", "_Displacement_c1", "_Displacement_c2"};
constexpr const char* DERIVATIVES_PROPERTY[3] = {"_Derivatives_c0", "_Derivatives_c1", "_Derivatives_c2"};
constexpr const char* TURBULENCE_PROPERTY[3] = {"_Turbulence_c0", "_Turbulence_c1", "_Turbulence_c2"};
constexpr const char* CENTER_NAME = "Center";
constexpr const char* RING_PREFIX = "Ring ";
constexpr const char* TRIM_PREFIX = "Trim ";
constexpr const char* SKIRT_NAME = "Skirt";
constexpr uint32_t MAX_16BIT_VERTICES = 65536;  // a mesh with this many vertices or more needs 32-bit indices

Matrix4x4 At(Vector3 position, Vector3 scale = Vector3::One()) {
    return Matrix4x4::TRS(position, Quaternion::Identity(), scale);
}

std::shared_ptr<Mesh> Merge(const char* name, const std::vector<CombineInstance>& parts, bool wide) {
    auto mesh = std::make_shared<Mesh>(name);
    if (wide) mesh->SetIndexFormat(IndexFormat::UInt32);
    mesh->CombineMeshes(parts, true);
    return mesh;
}

// x or z rounded down to a multiple of `step` the way the placement has always done it: for one sign
// the value is first moved up by a unit. The two axes test different signs.
float SnapDown(float v, float step) { return std::floor(v / step) * step; }
// For a whole v and step this equals SnapDown: v = -5 and step = 2 give ceil(-3) × 2 = -6. With a
// v less than a unit below a multiple, it goes up to that multiple: -4.5 gives -4.
float SnapShifted(float v, float step) { return std::ceil((v - step + 1) / step) * step; }

}  // namespace

// Mesh builders ---------------------------------------------------------------------------------------

std::shared_ptr<Mesh> OceanGeometry::CreatePlaneMesh(int width, int height, float lengthScale, int seams,
                                                     int diagonalShift) {
    auto mesh = std::make_shared<Mesh>("Clipmap plane");
    const uint32_t columns = uint32_t(width) + 1, vertexCount = columns * (uint32_t(height) + 1);
    if (vertexCount >= MAX_16BIT_VERTICES) mesh->SetIndexFormat(IndexFormat::UInt32);

    std::vector<Vector3> vertices;
    vertices.reserve(vertexCount);
    for (int i = 0; i <= height; ++i)
        for (int j = 0; j <= width; ++j) {
            // A seamed edge folds each odd vertex onto the even one below it.
            const bool foldX = (i == 0 && (seams & Bottom)) || (i == height && (seams & Top));
            const bool foldZ = (j == 0 && (seams & Left)) || (j == width && (seams & Right));
            // Clearing the low bit turns 3 into 2, so a seamed edge keeps only every second vertex
            // position and meets cells twice as large without cracks. The triangles between folded
            // vertices collapse to zero area. With an odd edge length the last corner would move
            // in by a cell.
            const int x = foldX ? j & ~1 : j, z = foldZ ? i & ~1 : i;
            vertices.push_back({float(x) * lengthScale, 0, float(z) * lengthScale});
        }

    std::vector<uint32_t> triangles;
    triangles.reserve(size_t(width) * size_t(height) * 6);
    for (int i = 0; i < height; ++i)
        for (int j = 0; j < width; ++j) {
            const uint32_t a = uint32_t(i) * columns + uint32_t(j), b = a + columns, c = b + 1, d = a + 1;
            // b lies at larger z than a, d at larger x, and c opposite. The diagonal alternates
            // like a chessboard, a to c for even sums and b to d for odd ones, and a diagonalShift
            // of 1 swaps them. Both splits wind the same way, so the faces all point to one side.
            if ((diagonalShift + i + j) % 2 == 0) triangles.insert(triangles.end(), {a, b, c, a, c, d});
            else triangles.insert(triangles.end(), {a, b, d, d, b, c});
        }

    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::vector<Vector3>(vertexCount, Vector3::Up()));
    return mesh;
}

// Four strips leave a hole of k + 1 cells in a square of 2k. With k = 9, half is 4: strips of 18 ×
// 4 lie at z = 0 and 14, strips of 4 × 10 at x = 0 and 14, and the hole runs from 4 to 14. The
// grid inside has cells half as large and covers 9 of those 10; the trim fills the rest. Only
// outer edges are seamed, to meet larger cells.
std::shared_ptr<Mesh> OceanGeometry::CreateRingMesh(int k, float lengthScale) {
    const int half = (k - 1) / 2;
    const float s = lengthScale;
    const std::vector<CombineInstance> parts = {
        {CreatePlaneMesh(2 * k, half, s, Left | Right | Bottom, 0), 0, At({0, 0, 0})},
        {CreatePlaneMesh(2 * k, half, s, Left | Right | Top, 0), 0, At({0, 0, float(half + k + 1) * s})},
        {CreatePlaneMesh(half, k + 1, s, Left, 0), 0, At({0, 0, float(half) * s})},
        {CreatePlaneMesh(half, k + 1, s, Right, 0), 0, At({float(half + k + 1) * s, 0, float(half) * s})},
    };
    // The full plane's vertex count serves as an upper bound. For odd k the strips hold 3(k + 1)²
    // vertices, joints counted twice: 300 against 361 for k = 9.
    const uint32_t side = 2 * uint32_t(k) + 1;
    return Merge("Clipmap ring", parts, side * side >= MAX_16BIT_VERTICES);
}

// Two strips one cell wide form an L with its outer corner at the origin and arms of k + 1 cells
// towards -x and -z. With that corner as the pivot, a rotation and a move to a corner of the hole
// make it cover the two sides that meet there.
std::shared_ptr<Mesh> OceanGeometry::CreateTrimMesh(int k, float lengthScale) {
    const float s = lengthScale;
    const std::vector<CombineInstance> parts = {
        {CreatePlaneMesh(k + 1, 1, s, None, 1), 0, At({-float(k + 1) * s, 0, -s})},
        {CreatePlaneMesh(1, k, s, None, 1), 0, At({-s, 0, -float(k + 1) * s})},
    };
    return Merge("Clipmap trim", parts, false);
}

// Eight planes scaled into a frame of width S around a 1 × 1 hole, 2S + 1 across: 21 for S = 10.
// The hole's sides have k divisions; the outer ring is 2k cells wide, so a division spans two of
// them and matches the vertices left on the seamed edge.
std::shared_ptr<Mesh> OceanGeometry::CreateSkirtMesh(int k, float skirtSize) {
    const auto corner = CreatePlaneMesh(1, 1, 1, None, 0);
    const auto horizontal = CreatePlaneMesh(k, 1, 1, None, 0);
    const auto vertical = CreatePlaneMesh(1, k, 1, None, 0);
    const float S = skirtSize, edge = 1.0f / float(k);
    const std::vector<CombineInstance> parts = {
        {corner, 0, At({0, 0, 0}, {S, 1, S})},
        {horizontal, 0, At({S, 0, 0}, {edge, 1, S})},
        {corner, 0, At({S + 1, 0, 0}, {S, 1, S})},
        {vertical, 0, At({0, 0, S}, {S, 1, edge})},
        {vertical, 0, At({S + 1, 0, S}, {S, 1, edge})},
        {corner, 0, At({0, 0, S + 1}, {S, 1, S})},
        {horizontal, 0, At({S, 0, S + 1}, {edge, 1, S})},
        {corner, 0, At({S + 1, 0, S + 1}, {S, 1, S})},
    };
    return Merge("Clipmap skirt", parts, false);
}

// Sorts triangles into tiles by centroid, so a triangle goes whole into one tile, and vertices on
// a border are copied into the pieces that use them. For bounds 0 to 18 and 3 tiles a side, a tile
// is 6 wide and a centroid at x = 11.3 falls in column 1.
std::vector<std::shared_ptr<Mesh>> OceanGeometry::SplitIntoPieces(const Mesh& mesh, int tilesPerSide) {
    const int n = std::max(tilesPerSide, 1);
    const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    // The floor on the extent avoids a division by zero for a mesh with no width.
    const float tileX = std::max(hi.x - lo.x, 1e-6f) / float(n), tileZ = std::max(hi.z - lo.z, 1e-6f) / float(n);
    const auto& positions = mesh.vertices();
    const auto& normals = mesh.normals();
    const bool withNormals = normals.size() == positions.size();

    std::vector<std::vector<uint32_t>> tiles(size_t(n) * size_t(n));  // source indices, three a triangle
    for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
        const auto& indices = mesh.GetTriangles(sub);
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
            const int tx = std::clamp(int(((a.x + b.x + c.x) / 3 - lo.x) / tileX), 0, n - 1);
            const int tz = std::clamp(int(((a.z + b.z + c.z) / 3 - lo.z) / tileZ), 0, n - 1);
            tiles[size_t(tz) * size_t(n) + size_t(tx)].insert(tiles[size_t(tz) * size_t(n) + size_t(tx)].end(),
                                                              {indices[i], indices[i + 1], indices[i + 2]});
        }
    }

    std::vector<std::shared_ptr<Mesh>> pieces;
    std::vector<uint32_t> remap(positions.size(), std::numeric_limits<uint32_t>::max());
    for (const auto& tile : tiles) {
        // Tiles inside a ring's hole stay empty: with k = 9 and 3 tiles a side, the middle one, 6
        // to 12, lies within the hole from 4 to 14.
        if (tile.empty()) continue;
        std::vector<Vector3> vertices, pieceNormals;
        std::vector<uint32_t> triangles;
        triangles.reserve(tile.size());
        for (uint32_t source : tile) {
            if (remap[source] == std::numeric_limits<uint32_t>::max()) {
                remap[source] = uint32_t(vertices.size());
                vertices.push_back(positions[source]);
                if (withNormals) pieceNormals.push_back(normals[source]);
            }
            triangles.push_back(remap[source]);
        }
        // Only the entries this tile used are reset, which saves a sweep over all vertices for
        // each tile.
        for (uint32_t source : tile) remap[source] = std::numeric_limits<uint32_t>::max();
        auto piece = std::make_shared<Mesh>(mesh.name + " piece");
        if (vertices.size() >= MAX_16BIT_VERTICES) piece->SetIndexFormat(IndexFormat::UInt32);
        piece->SetVertices(std::move(vertices));
        piece->SetTriangles(std::move(triangles));
        if (withNormals) piece->SetNormals(std::move(pieceNormals));
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

// First run and frame step -----------------------------------------------------------------------------

void OceanGeometry::Start() {
    if (!viewer) {
        if (Camera* camera = Camera::main()) viewer = camera->transform();
    }
    Build();
}

void OceanGeometry::Build() {
    if (built) return;
    // Set before the checks, so a failed build is neither retried nor logged twice. Failures
    // disable the component because the frame step uses the materials unchecked.
    built = true;
    if (!oceanMaterial) {
        Log::Error("OceanGeometry on " + gameObject()->name + ": no ocean material; the sea is not drawn");
        SetEnabled(false);
        return;
    }
    WavesGenerator* waves = wavesGenerator.Get();
    if (!waves) {
        Log::Error("OceanGeometry on " + gameObject()->name + ": no waves generator; the sea is not drawn");
        SetEnabled(false);
        return;
    }
    waves->Prepare();  // its creation's work, if a load has not run it yet (none after the first time)
    if (!waves->cascade0) {
        Log::Info("OceanGeometry: the waves generator runs no simulation (no GPU compute); the sea is not drawn");
        SetEnabled(false);
        return;
    }
    // Done before the cloning, so that the three copies start out with the wave textures.
    BindCascades(*waves, *oceanMaterial);
    for (auto& material : materials) material = std::make_shared<Material>(*oceanMaterial);
    ApplyKeywords();
    // Indexed by shiftX + 2 × shiftZ. The unrotated L covers the +x and +z sides of the hole, the
    // case where both shifts are 1, hence the identity at index 3.
    trimRotations = {Quaternion::AngleAxis(180, Vector3::Up()), Quaternion::AngleAxis(90, Vector3::Up()),
                     Quaternion::AngleAxis(270, Vector3::Up()), Quaternion::Identity()};
    InstantiateMeshes();
    UpdateMaterials();  // every detail material on the grids that use it, for a load's draw preparation
}

void OceanGeometry::BindCascades(WavesGenerator& waves, Material& material) {
    const WavesCascade* cascades[3] = {waves.cascade0.get(), waves.cascade1.get(), waves.cascade2.get()};
    for (int c = 0; c < 3; ++c) {
        material.SetTexture(DISPLACEMENT_PROPERTY[c], cascades[c]->Displacement());
        material.SetTexture(DERIVATIVES_PROPERTY[c], cascades[c]->Derivatives());
        material.SetTexture(TURBULENCE_PROPERTY[c], cascades[c]->Turbulence());
    }
    // The first cascade's texture stands for the whole set: Update rebinds when it finds a
    // different one.
    boundDisplacement = cascades[0]->Displacement().get();
}

void OceanGeometry::Update() {
    // The generator makes new cascades when its first frames show the device needs smaller tiles.
    if (WavesGenerator* waves = wavesGenerator.Get();
        waves && waves->cascade0 && waves->cascade0->Displacement().get() != boundDisplacement) {
        BindCascades(*waves, *oceanMaterial);
        for (auto& material : materials)
            if (material) BindCascades(*waves, *material);
    }
    if (int(rings.size()) != clipLevels || int(trims.size()) != clipLevels || vertexDensity != previousVertexDensity ||
        !Mathf::Approximately(skirtSize, previousSkirtSize)) {
        InstantiateMeshes();
    }
    // The order matters. A rebuild leaves new elements with the far material and a provisional
    // position and scale, which the next two steps replace when a viewer is followed; the fades
    // then measure the placed grids by their materials.
    UpdatePieceSwitches();
    UpdateMaterials();
    if (followViewer && viewer) UpdatePositions();
    UpdateDetailFades();
}

// Where the short waves fade: each ends before the first grid whose material leaves it out, so that
// grids meet with the same displacement and shading on their shared edges. The edge is the outer
// square of the last grid drawn with the detail; the fade ends DETAIL_MARGIN inside its nearest
// side, so an eye that moves a little after this frame's placement still sees 0 there.
void OceanGeometry::UpdateDetailFades() {
    const Transform* v = viewer.Get();
    if (!v) return;
    const Vector3 eye = v->Position();
    // Distance from the eye to the nearest side of the square that `e`'s mesh covers.
    auto reach = [&](const Element& e) {
        const Transform* t = e.transform.Get();
        const MeshRenderer* r = e.meshRenderer.Get();
        // An inactive ring counts as 0. An eye outside the square gives a negative distance, which
        // the maxima, starting at 0, ignore.
        if (!t || !r || !r->mesh || !t->gameObject()->ActiveSelf()) return 0.0f;
        const Vector3 lo = t->TransformPoint(r->mesh->boundsMin()), hi = t->TransformPoint(r->mesh->boundsMax());
        return std::min({eye.x - std::min(lo.x, hi.x), std::max(lo.x, hi.x) - eye.x, eye.z - std::min(lo.z, hi.z),
                         std::max(lo.z, hi.z) - eye.z});
    };
    float nearEdge = 0, midEdge = 0;  // where the near grids end, and the middle ones
    auto grow = [&](const Element& e) {
        const MeshRenderer* r = e.meshRenderer.Get();
        if (!r || r->materials.empty()) return;
        const float d = reach(e);
        // The element's own renderer is asked even while its pieces draw, since both get the same
        // material. Near grids count towards both edges, so midEdge is at least nearEdge.
        if (r->materials[0] == materials[0]) nearEdge = std::max(nearEdge, d);
        if (r->materials[0] != materials[2]) midEdge = std::max(midEdge, d);
    };
    grow(center);
    for (const Element& ring : rings) grow(ring);
    const float shortEnd = std::clamp(nearEdge - DETAIL_MARGIN, 0.0f, SHORT_WAVES_FADE_END);
    const float midEnd = std::clamp(midEdge - DETAIL_MARGIN, 0.0f, MID_WAVES_FADE_END);
    // Middle waves first, then short ones, as start and end. A start shrinks in proportion: if an
    // end is clamped to half its constant, its start halves too.
    const Vector4 fade{midEnd * MID_WAVES_FADE_START / MID_WAVES_FADE_END, midEnd,
                       shortEnd * SHORT_WAVES_FADE_START / SHORT_WAVES_FADE_END, shortEnd};
    for (const auto& material : materials)
        if (material) material->SetVector(DETAIL_FADE_PROPERTY, fade);
}

// Keywords are also disabled explicitly, since a copy takes over those set on oceanMaterial. The
// far material has neither.
void OceanGeometry::ApplyKeywords() {
    materials[0]->EnableKeyword(CLOSE_KEYWORD);
    materials[0]->DisableKeyword(MID_KEYWORD);
    materials[1]->EnableKeyword(MID_KEYWORD);
    materials[1]->DisableKeyword(CLOSE_KEYWORD);
    materials[2]->DisableKeyword(MID_KEYWORD);
    materials[2]->DisableKeyword(CLOSE_KEYWORD);
}

// Elements ------------------------------------------------------------------------------------------------

void OceanGeometry::InstantiateMeshes() {
    // Every child goes, active or not: levels that the placement switched off would otherwise stay
    // behind as orphans after a rebuild.
    Transform* self = transform();
    for (int i = self->childCount() - 1; i >= 0; --i) Destroy(self->GetChild(i)->gameObject());
    rings.clear();
    trims.clear();

    const int k = GridSize();
    const auto& far = materials[2];
    center = InstantiateElement(CENTER_NAME, CreatePlaneMesh(2 * k, 2 * k, 1, All, 0), far);
    AddPieces(center, SplitIntoPieces(*center.meshRenderer->mesh, PIECES_PER_SIDE));
    const auto ring = CreateRingMesh(k, 1);
    const auto trim = CreateTrimMesh(k, 1);
    const auto ringPieces = SplitIntoPieces(*ring, PIECES_PER_SIDE);  // shared by every level, as the ring is
    for (int i = 0; i < clipLevels; ++i) {
        rings.push_back(InstantiateElement(RING_PREFIX + std::to_string(i), ring, far));
        AddPieces(rings.back(), ringPieces);
        trims.push_back(InstantiateElement(TRIM_PREFIX + std::to_string(i), trim, far));
    }
    skirt = InstantiateElement(SKIRT_NAME, CreateSkirtMesh(k, skirtSize), far);
    previousVertexDensity = vertexDensity;
    previousSkirtSize = skirtSize;
    // Set to the opposite of the wanted state, so that the call below does not return early and
    // the new renderers get switched.
    piecesShown = !cullPieces;
    UpdatePieceSwitches();
}

// The pieces hang under the element, unmoved, so they follow its placement; they start off (the
// element draws) until UpdatePieceSwitches says otherwise.
void OceanGeometry::AddPieces(Element& element, const std::vector<std::shared_ptr<Mesh>>& pieces) {
    Transform* parent = element.transform.Get();
    const MeshRenderer* whole = element.meshRenderer.Get();
    if (!parent || !whole) return;
    for (size_t i = 0; i < pieces.size(); ++i) {
        GameObject* object = GameObject::Create(parent->gameObject()->name + " piece " + std::to_string(i));
        Transform* t = object->transform();
        t->SetParent(parent, false);
        t->SetLocalPosition(Vector3::Zero());
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale(Vector3::One());
        auto* renderer =
            object->AddComponent<MeshRenderer>(pieces[i], whole->materials.empty() ? nullptr : whole->materials[0]);
        renderer->boundsMargin = pieceCullMargin;
        renderer->SetEnabled(false);
        element.pieces.push_back(renderer);
    }
}

// Either an element's own renderer draws or its pieces do, never both.
void OceanGeometry::UpdatePieceSwitches() {
    // piecesShown is the state last applied, so renderers are touched only when cullPieces changes
    // or after a rebuild. Trims and the skirt have no pieces and draw whole.
    if (piecesShown == cullPieces) return;
    piecesShown = cullPieces;
    auto apply = [&](Element& e) {
        if (e.pieces.empty()) return;
        if (MeshRenderer* r = e.meshRenderer.Get()) r->SetEnabled(!piecesShown);
        for (const auto& piece : e.pieces)
            if (MeshRenderer* r = piece.Get()) r->SetEnabled(piecesShown);
    };
    apply(center);
    for (Element& ring : rings) apply(ring);
}

OceanGeometry::Element OceanGeometry::InstantiateElement(const std::string& name, std::shared_ptr<Mesh> mesh,
                                                         std::shared_ptr<Material> material) {
    GameObject* object = GameObject::Create(name);
    Transform* t = object->transform();
    t->SetParent(transform(), true);
    t->SetLocalPosition(Vector3::Zero());
    t->SetLocalScale({10, 10, 10});
    auto* renderer = object->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return {t, renderer, {}};
}

// Detail materials --------------------------------------------------------------------------------------

void OceanGeometry::UpdateMaterials() {
    if (updateMaterialProperties && !showMaterialLods) {
        // Assigning into the existing objects keeps the renderers' pointers valid. The copy
        // overwrites the keywords, so they are applied again; Update sets the fade vector later in
        // the frame.
        for (auto& material : materials) *material = *oceanMaterial;
        ApplyKeywords();
    }
    if (showMaterialLods) {
        materials[0]->SetColor(TINT_PROPERTY, Color(0.6f, 0, 0, 0.6f));
        materials[1]->SetColor(TINT_PROPERTY, Color(0, 0.6f, 0, 0.6f));
        materials[2]->SetColor(TINT_PROPERTY, Color(0, 0, 0.6f, 0.6f));
    }
    const int active = ActiveLodlevels();
    auto use = [this](const Element& e, const std::shared_ptr<Material>& material) {
        auto assign = [&](MeshRenderer* r) {
            if (!r) return;
            if (r->materials.size() == 1) {
                if (r->materials[0] != material) r->materials[0] = material;  // the same most frames
            } else {
                r->materials.assign(1, material);
            }
        };
        assign(e.meshRenderer.Get());
        for (const auto& piece : e.pieces) {
            assign(piece.Get());
            if (MeshRenderer* r = piece.Get()) r->boundsMargin = pieceCullMargin;
        }
    };
    // The index follows cell size, not ring number. With all levels active the centre is -1, rings
    // 0 to 2 are near, 3 and 4 middle and the others far. With three levels dropped the centre is
    // 2, rings 0 and 1 are middle and ring 2 is far.
    use(center, GetMaterial(clipLevels - active - 1));
    for (size_t i = 0; i < rings.size(); ++i) {
        const auto& material = GetMaterial(clipLevels - active + int(i));
        use(rings[i], material);
        if (i < trims.size()) use(trims[i], material);
    }
}

int OceanGeometry::ActiveLodlevels() const {
    const Transform* v = viewer.Get();
    const float height = v ? std::fabs(v->Position().y) : 0.0f;
    // Roughly one level goes for each doubling of the height. With lengthScale = 10 and height =
    // 50, 86 / 10 = 8.6 has the logarithm 3.1, so t = 3 and 8 clip levels leave 5. Low down the
    // logarithm is negative and the clamp keeps all levels.
    const int t = int(std::log2((1 + 1.7f * height) / lengthScale));  // truncated toward zero
    return clipLevels - std::clamp(t, 0, clipLevels);
}

const std::shared_ptr<Material>& OceanGeometry::GetMaterial(int level) const {
    if (level <= 2) return materials[0];
    if (level <= 4) return materials[1];
    return materials[2];
}

// Viewer-following placement ------------------------------------------------------------------------------

float OceanGeometry::ClipLevelScale(int level, int activeLevels) const {
    // World size of one cell, with k = GridSize(). The centre, level -1, has lengthScale / k when
    // all levels are active, and a dropped level doubles that. The outermost active ring stays at
    // lengthScale / k × 2^clipLevels, so the sea covers the same area from any height.
    return lengthScale / float(GridSize()) * std::exp2(float(level + clipLevels - activeLevels + 1));
}

Vector3 OceanGeometry::OffsetFromCenter(int level, int activeLevels) const {
    // first / (1 - ratio) × (ratio^to - ratio^from), with first = ratio = 2
    const float from = float(level + clipLevels - activeLevels + 1), to = float(clipLevels - 1);
    const float progression = 2.0f / (1.0f - 2.0f) * (std::exp2(to) - std::exp2(from));
    const int k = GridSize();
    // This comes to 2(k - 1) cells of the level, so the low corner lies k - 1 cells below the
    // snapped point. With k = 9 the grid runs from -8 to +10 cells around it, and an eye snapped
    // down by less than two cells stays within one cell of the middle.
    const float c = lengthScale * (std::exp2(float(clipLevels)) + progression) / float(k) * float(k - 1);
    return {-c / 2, 0, -c / 2};
}

// The grids stand at the height of this component's object: its sea level.
void OceanGeometry::UpdatePositions() {
    const int k = GridSize(), active = ActiveLodlevels();
    const float seaLevel = transform()->Position().y;
    const Vector3 eye = viewer->Position();
    auto snap = [&](float step) {
        return Vector3(eye.x >= 0 ? SnapDown(eye.x, step) : SnapShifted(eye.x, step), seaLevel,
                       eye.z < 0 ? SnapDown(eye.z, step) : SnapShifted(eye.z, step));
    };
    auto place = [](const Element& e, Vector3 position, float scale) {
        if (Transform* t = e.transform.Get()) {
            t->SetPosition(position);
            // Position is set in world space but scale is local, so cells get the intended size
            // only while this component's object is unscaled.
            t->SetLocalScale({scale, 1, scale});
        }
    };

    float scale = ClipLevelScale(-1, active);
    // Steps of two cells keep vertices on fixed world points while the viewer moves, so the
    // surface does not swim, and they match the next level's cell size.
    Vector3 previous = snap(2 * scale);
    place(center, previous + OffsetFromCenter(-1, active), scale);

    constexpr float TINY = std::numeric_limits<float>::denorm_min();
    for (int i = 0; i < clipLevels && i < int(rings.size()) && i < int(trims.size()); ++i) {
        const bool on = i < active;
        for (const Element* e : {&rings[size_t(i)], &trims[size_t(i)]})
            if (Transform* t = e->transform.Get(); t && t->gameObject()->ActiveSelf() != on)
                t->gameObject()->SetActive(on);
        if (!on) continue;
        scale = ClipLevelScale(i, active);
        const Vector3 offset = OffsetFromCenter(i, active);
        const Vector3 snapped = snap(2 * scale);
        // The inner grid is one cell smaller than the hole and snaps twice as finely, so on each
        // axis it sits low or high in it. With cell size 2 and eye x = 5, previous and snapped are
        // both 4: the grid sits low and the trim goes high (1). With eye x = 7, previous is 6,
        // snapped is 4, and the trim goes low (0).
        const int shiftX = previous.x - snapped.x < TINY ? 1 : 0;
        const int shiftZ = previous.z - snapped.z < TINY ? 1 : 0;
        const float inner = scale * float(k - 1) / 2, shift = scale * float(k + 1);
        // The hole's low corner, moved by its side of k + 1 cells on the axes where the trim goes
        // high.
        const Vector3 trimPosition =
            offset + snapped + Vector3(inner, 0, inner) + Vector3(float(shiftX) * shift, 0, float(shiftZ) * shift);
        place(trims[size_t(i)], trimPosition, scale);
        if (Transform* t = trims[size_t(i)].transform.Get()) t->SetRotation(trimRotations[size_t(shiftX + 2 * shiftZ)]);
        place(rings[size_t(i)], snapped + offset, scale);
        previous = snapped;
    }

    // The outermost active ring's width, 2k cells of lengthScale / k × 2^clipLevels, to which the
    // skirt's 1 × 1 hole is scaled. With no active ring the centre has this width.
    const float skirtScale = lengthScale * 2 * std::exp2(float(clipLevels));
    // The skirt's width plus (k - 1) / 2k of the hole. The second part equals the outermost grid's
    // offset from its snapped point, so the hole fits round that grid; previous still holds the
    // point of the last active level.
    const float reach = skirtScale * (skirtSize + 0.5f - 0.5f / float(k));
    place(skirt, Vector3(previous.x - reach, seaLevel, previous.z - reach), skirtScale);
}

}  // namespace game
