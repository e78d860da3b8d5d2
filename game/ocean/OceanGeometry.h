// The scene component that draws the sea: a geometry clipmap of flat grids (a centre grid, one ring
// and one trim per clip level, an outer skirt) that the ocean material displaces with the cascade
// textures of a WavesGenerator. It owns its child elements and three detail copies of the ocean
// material (near, middle, far), picked per element by the viewer's height every frame, and moves
// the elements with the viewer so that the finest grid is always under the camera.
//
// Element placements are local to this component's object: the grids lie in its plane y = 0, and
// the viewer-following placement puts them at local height PLACEMENT_HEIGHT, so the object sits
// PLACEMENT_HEIGHT below the sea level it draws.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Engine.h"
#include "game/ocean/WavesGenerator.h"

namespace game {

class OceanGeometry final : public Component {
    ENGINE_COMPONENT(OceanGeometry)
public:
    // Edges of a grid that border a coarser level: every second vertex of such an edge folds onto
    // its even neighbour so the two levels meet without cracks.
    enum Seams : int { None = 0, Left = 1, Right = 2, Top = 4, Bottom = 8, All = 15 };

    struct Element {
        Ref<Transform> transform;
        Ref<MeshRenderer> meshRenderer;
        // Children drawing the same triangles in tiles, in place of meshRenderer while cullPieces is
        // set (the centre and the rings have them; the thin trims and the skirt do not).
        std::vector<Ref<MeshRenderer>> pieces;
    };

    // Configuration (authored) ---------------------------------------------------------------------
    Ref<WavesGenerator> wavesGenerator;
    Ref<Transform> viewer;                    // the observer; the main camera when not set
    std::shared_ptr<Material> oceanMaterial;  // template of the three detail materials
    bool updateMaterialProperties = false;    // copy oceanMaterial into the detail materials every frame
    bool showMaterialLods = false;            // tint the detail materials red, green, blue every frame
    float lengthScale = 10;                   // world units spanned by k quads of the finest level
    int vertexDensity = 30;                   // k = 4 × vertexDensity + 1
    int clipLevels = 8;                       // ring levels
    float skirtSize = 50;                     // skirt border width, in units of the skirt's hole
    bool followViewer = true;                 // run UpdatePositions after UpdateMaterials
    // Draw the centre and the rings by their pieces, which the renderer culls one by one: the same
    // triangles, so the same picture, but the vertex stage skips the pieces off screen (about three
    // quarters of a ring seen from inside it). Off: one draw per element.
    bool cullPieces = true;
    // World units the ocean shader may move a vertex from its rest position, with room to spare (the
    // island's sea moves its vertices by at most about 3): each piece's bounds grow by this much, so
    // no wave lifts or pushes a culled piece into view.
    float pieceCullMargin = 6;
    static constexpr int PIECES_PER_SIDE = 8;  // tiles along each side of the centre and of a ring

    // Shader contract: texture properties per cascade c (0..2) are "_Displacement_c<c>",
    // "_Derivatives_c<c>" and "_Turbulence_c<c>"; the tint is "_Color"; near enables CLOSE_KEYWORD,
    // middle MID_KEYWORD, far neither.
    static constexpr const char* CLOSE_KEYWORD = "OCEAN_CLOSE";
    static constexpr const char* MID_KEYWORD = "OCEAN_MID";
    static constexpr const char* TINT_PROPERTY = "_Color";
    static constexpr float PLACEMENT_HEIGHT = 5;  // local y of every placed element
    // The shader's "_DetailFade": world units from the eye over which cascade 1 (x to y) and cascade
    // 2 (z to w) fade out, at most these and ending before the grids that leave them out.
    static constexpr const char* DETAIL_FADE_PROPERTY = "_DetailFade";
    static constexpr float MID_WAVES_FADE_START = 150, MID_WAVES_FADE_END = 420;
    static constexpr float SHORT_WAVES_FADE_START = 40, SHORT_WAVES_FADE_END = 110;
    static constexpr float DETAIL_MARGIN = 2;

    // Mesh builders (lengthScale 1 in the game; all world scaling is in the elements' placement) --
    static std::shared_ptr<Mesh> CreatePlaneMesh(int width, int height, float lengthScale, int seams,
                                                 int diagonalShift);
    static std::shared_ptr<Mesh> CreateRingMesh(int k, float lengthScale);
    static std::shared_ptr<Mesh> CreateTrimMesh(int k, float lengthScale);
    static std::shared_ptr<Mesh> CreateSkirtMesh(int k, float skirtSize);
    // The triangles of `mesh` grouped by the tile, of tilesPerSide × tilesPerSide over its bounds in
    // x and z, that holds each triangle's centre; empty tiles give no piece. Every triangle lands in
    // exactly one piece, in its order, with its own vertices (positions and normals).
    static std::vector<std::shared_ptr<Mesh>> SplitIntoPieces(const Mesh& mesh, int tilesPerSide);

    // Built at first run and by rebuilds --------------------------------------------------------------
    std::vector<Element> rings, trims;  // one per clip level
    Element center, skirt;
    std::array<Quaternion, 4> trimRotations;             // by shiftX + 2 × shiftZ
    int previousVertexDensity = 0;                       // density of the last build
    float previousSkirtSize = 0;                         // skirt size of the last build
    std::array<std::shared_ptr<Material>, 3> materials;  // detail materials: 0 near, 1 middle, 2 far
    const void* boundDisplacement = nullptr;             // cascade 0's displacement as bound, to see it change
    bool built = false;                                  // Build has run
    bool piecesShown = false;                            // whether the pieces draw (cullPieces as last applied)

    // Makes the grids and the detail materials. Start does it, unless a load step did it first so
    // the load can ready their drawing (App::PrepareDrawing). Once; a second call does nothing.
    void Build();
    int GridSize() const { return 4 * vertexDensity + 1; }
    // Levels that count as active for a viewer at its current height (fewer the higher it is).
    int ActiveLodlevels() const;
    const std::shared_ptr<Material>& GetMaterial(int level) const;

protected:
    void Start() override;
    void Update() override;

private:
    void InstantiateMeshes();
    Element InstantiateElement(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    void AddPieces(Element& element, const std::vector<std::shared_ptr<Mesh>>& pieces);
    void UpdatePieceSwitches();
    void ApplyKeywords();
    void UpdateMaterials();
    void BindCascades(WavesGenerator& waves, Material& material);  // the nine cascade textures
    void UpdatePositions();
    void UpdateDetailFades();
    float ClipLevelScale(int level, int activeLevels) const;
    Vector3 OffsetFromCenter(int level, int activeLevels) const;
};

}  // namespace game
