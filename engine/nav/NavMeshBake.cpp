// Baking: the scene's static colliders as triangles, rasterised tile by tile on worker threads into
// tile-cache layers, and each layer turned into a navigation-mesh tile.
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/log/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Transform.h"

namespace engine::nav {

// Tile-cache plumbing --------------------------------------------------------------------------------

dtStatus PlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                   const int maxCompressedSize, int* compressedSize) {
    // Layers are stored uncompressed, so the output needs at least as much room as the input;
    // nothing is written when it does not fit.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PlainCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                     const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

LinearAlloc::LinearAlloc(size_t capacity) : _block(new unsigned char[capacity]), _capacity(capacity) {}
LinearAlloc::~LinearAlloc() = default;

// Everything handed out before becomes invalid at once: the block is kept and reused from its
// start, while the overflow pieces are freed.
void LinearAlloc::reset() {
    _used = 0;
    _overflow.clear();
}

void* LinearAlloc::alloc(const size_t size) {
    // Rounds up to a multiple of 16, so successive pieces start 16-byte steps apart: 20 becomes 35
    // with the low four bits cleared, which is 32.
    size_t aligned = (size + 15) & ~size_t(15);
    if (_used + aligned <= _capacity) {
        void* p = _block.get() + _used;
        _used += aligned;
        return p;
    }
    _overflow.emplace_back(new unsigned char[aligned]);  // rare: a tile bigger than the block
    return _overflow.back().get();
}

// The world's query filter accepts only polygons with POLY_FLAG_WALK, so one left without it could
// not be walked. The tile cache is given this same step for the tiles it rebuilds around
// obstacles.
void MeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
        polyFlags[i] = POLY_FLAG_WALK;
    }
}

bool GroundSource::Height(float x, float z, float& y) const {
    const HeightField& f = *field;
    float gx = (x - origin.x) / cellX, gz = (z - origin.z) / cellZ;
    // The last row and column are refused because the cell's far corners are read below: with 5
    // samples, 3.9 lies in cell 3, but 4 would need sample 5.
    if (gx < 0 || gz < 0 || gx >= float(f.samplesX - 1) || gz >= float(f.samplesZ - 1)) return false;
    int ix = int(gx), iz = int(gz);
    float fx = gx - float(ix), fz = gz - float(iz);
    // The same diagonal as the baked triangles: (ix, iz) to (ix + 1, iz + 1).
    float h00 = f.At(ix, iz), h11 = f.At(ix + 1, iz + 1);
    float h;
    // Each half of the cell is a plane through three corners. With h00 = 0, the x corner 4 and h11
    // = 8, the point fx = 0.75, fz = 0.25 gives 0 + 3 + 1 = 4.
    if (fx >= fz) h = h00 + (f.At(ix + 1, iz) - h00) * fx + (h11 - f.At(ix + 1, iz)) * fz;
    else h = h00 + (f.At(ix, iz + 1) - h00) * fz + (h11 - f.At(ix, iz + 1)) * fx;
    y = origin.y + h * scaleY;
    return true;
}

// Geometry ---------------------------------------------------------------------------------------------

namespace {

// Appends every shape to one shared list. A shape notes the vertex count as its base, adds its
// corners, then names them by index in Triangle.
struct GeometryBuilder {
    InputGeometry& out;
    float walkableCos;
    float minWalkableY;

    int Vertex(Vector3 p) {
        out.verts.push_back(p.x);
        out.verts.push_back(p.y);
        out.verts.push_back(p.z);
        return int(out.verts.size() / 3 - 1);
    }

    // Walkable when it faces up (either winding) gently enough, and lies wholly above the waterline.
    void Triangle(int a, int b, int c) {
        // These pointers stay valid because nothing below adds to `verts`; a Vertex call while
        // they are held could reallocate the array.
        const float* va = &out.verts[size_t(a) * 3];
        const float* vb = &out.verts[size_t(b) * 3];
        const float* vc = &out.verts[size_t(c) * 3];
        float top = std::max({va[1], vb[1], vc[1]}), bottom = std::min({va[1], vb[1], vc[1]});
        if (top < minWalkableY) return;  // under the waterline: it can shape nothing walkable
        Vector3 e0{vb[0] - va[0], vb[1] - va[1], vb[2] - va[2]};
        Vector3 e1{vc[0] - va[0], vc[1] - va[1], vc[2] - va[2]};
        Vector3 n = Vector3::Cross(e0, e1);
        float len = n.Magnitude();
        // A triangle with no area has no normal, and the division below would be by zero.
        if (len <= 0) return;
        // The vertical share of the normal is the cosine of the slope: at a 45 degree limit of
        // about 0.707, a 30 degree slope (0.866) passes and a 60 degree one (0.5) does not.
        bool walkable = std::fabs(n.y) / len >= walkableCos && bottom >= minWalkableY;
        out.tris.push_back(a);
        out.tris.push_back(b);
        out.tris.push_back(c);
        // Steep or partly submerged triangles are kept as unwalkable, since walls and cliffs must
        // still block the voxels around them.
        out.areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
        // Bounds grow only by triangles that are kept, so ground dropped above does not enlarge
        // the tile grid laid over them.
        for (const float* v : {va, vb, vc}) {
            out.min = Vector3::Min(out.min, FromDt(v));
            out.max = Vector3::Max(out.max, FromDt(v));
        }
    }

    void Box(const Matrix4x4& m, Vector3 center, Vector3 half) {
        int base = int(out.verts.size() / 3);
        for (int i = 0; i < 8; ++i) {
            Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
            Vertex(m.MultiplyPoint3x4(center + corner));
        }
        // Faces by the corner bits: x (1), y (2), z (4).
        static constexpr int QUADS[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                                            {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (const auto& q : QUADS) {
            Triangle(base + q[0], base + q[1], base + q[2]);
            Triangle(base + q[0], base + q[2], base + q[3]);
        }
    }

    // A closed prism of `sides` about a local axis: stands in for capsules and spheres.
    void Prism(const Matrix4x4& m, Vector3 center, int axis, float radius, float length) {
        // The corners lie on the circle, so the flat sides cut inside it, down to about 0.92 of
        // the radius at their middles. The ring at the low end takes indices 0 to 7 from `base`,
        // the other 8 to 15.
        constexpr int SIDES = 8;
        int base = int(out.verts.size() / 3);
        for (int end = 0; end < 2; ++end)
            for (int i = 0; i < SIDES; ++i) {
                float a = float(i) * 6.2831853f / SIDES;
                float u = std::cos(a) * radius, v = std::sin(a) * radius, w = (end ? 0.5f : -0.5f) * length;
                Vector3 p = axis == 0 ? Vector3{w, u, v} : axis == 1 ? Vector3{u, w, v} : Vector3{u, v, w};
                Vertex(m.MultiplyPoint3x4(center + p));
            }
        for (int i = 0; i < SIDES; ++i) {
            int j = (i + 1) % SIDES;
            Triangle(base + i, base + j, base + SIDES + j);
            Triangle(base + i, base + SIDES + j, base + SIDES + i);
        }
        for (int i = 1; i + 1 < SIDES; ++i) {
            Triangle(base, base + i + 1, base + i);
            Triangle(base + SIDES, base + SIDES + i, base + SIDES + i + 1);
        }
    }
};

// Agents and carving obstacles stay out of the bake. An agent baked in would block the ground
// where it stood, and a baked obstacle would leave a hole that disabling it could not fill.
bool Bakes(const Collider& c, const NavMeshBuildSettings& settings) {
    const GameObject& g = *c.gameObject();
    if (!c.Enabled() || !g.ActiveInHierarchy() || c.isTrigger) return false;
    if (!settings.layers.Contains(g.layer)) return false;
    if (dynamic_cast<const CharacterController*>(&c)) return false;
    return !g.GetComponent<NavMeshAgent>() && !g.GetComponent<NavMeshObstacle>();
}

}  // namespace

void GatherGeometry(const Scene& scene, const NavMeshBuildSettings& settings, InputGeometry& out,
                    std::vector<GroundSource>& grounds) {
    GeometryBuilder b{out, std::cos(settings.agentMaxSlope * 0.017453293f), settings.minWalkableY};
    for (Collider* c : scene.FindObjectsOfType<Collider>()) {
        if (!Bakes(*c, settings)) continue;
        const Transform& t = *c->transform();
        Matrix4x4 m = t.LocalToWorldMatrix();
        if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            if (!terrain->heightField || !terrain->heightField->Valid()) continue;
            const HeightField& f = *terrain->heightField;
            int base = int(out.verts.size() / 3);
            for (int z = 0; z < f.samplesZ; ++z)
                for (int x = 0; x < f.samplesX; ++x)
                    b.Vertex(m.MultiplyPoint3x4({float(x) * f.cellSize, f.At(x, z), float(z) * f.cellSize}));
            for (int z = 0; z + 1 < f.samplesZ; ++z)
                for (int x = 0; x + 1 < f.samplesX; ++x) {
                    // Vertices were added row by row along x, so one step in z skips `samplesX` of
                    // them: with 5 per row, x = 2, z = 1 gives offsets 7, 8, 12 and 13.
                    int i00 = base + z * f.samplesX + x, i10 = i00 + 1;
                    int i01 = i00 + f.samplesX, i11 = i01 + 1;
                    // Both triangles share the edge from i00 to i11. GroundSource::Height splits
                    // cells the same way and would read wrong heights if this changed alone.
                    b.Triangle(i00, i11, i10);
                    b.Triangle(i00, i01, i11);
                }
            Quaternion r = t.Rotation();
            // Any turn, heading included, fails this test, because GroundSource::Height maps world
            // x and z straight to grid cells without rotating. Turned terrain is still baked, only
            // without exact heights.
            if (std::fabs(r.x) + std::fabs(r.y) + std::fabs(r.z) < 1e-5f) {  // upright: heights read exactly
                Vector3 s = t.LossyScale();
                grounds.push_back({terrain->heightField, t.Position(), s.y, f.cellSize * s.x, f.cellSize * s.z});
            }
        } else if (auto* box = dynamic_cast<BoxCollider*>(c)) {
            b.Box(m, box->center, box->size * 0.5f);
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(c)) {
            // A capsule is at least as long as its diameter: radius 0.5 with height 0.6 becomes a
            // prism of length 1.
            b.Prism(m, capsule->center, std::clamp(capsule->direction, 0, 2), capsule->radius,
                    std::max(capsule->height, capsule->radius * 2));
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(c)) {
            b.Prism(m, sphere->center, 1, sphere->radius, sphere->radius * 2);
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            if (!mesh->mesh) continue;
            int base = int(out.verts.size() / 3);
            for (Vector3 v : mesh->mesh->vertices) b.Vertex(m.MultiplyPoint3x4(v));
            const auto& idx = mesh->mesh->indices;
            int count = int(mesh->mesh->vertices.size());
            for (size_t i = 0; i + 2 < idx.size(); i += 3)
                if (int(idx[i]) < count && int(idx[i + 1]) < count && int(idx[i + 2]) < count)
                    b.Triangle(base + int(idx[i]), base + int(idx[i + 1]), base + int(idx[i + 2]));
        }
    }
}

// Tiles --------------------------------------------------------------------------------------------------

namespace {

// Voxel settings of one bake, in cells.
struct TileConfig {
    rcConfig rc{};
    float tileWorld = 0;
};

TileConfig MakeConfig(const NavMeshBuildSettings& s) {
    TileConfig t;
    rcConfig& c = t.rc;
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    // Units become whole cells on the strict side: headroom and radius round up, climb rounds
    // down. With the default settings 2 / 0.2 is 10, 0.9 / 0.2 = 4.5 becomes 4, and 0.5 / 0.4 =
    // 1.25 becomes 2.
    c.walkableHeight = int(std::ceil(s.agentHeight / s.cellHeight));
    c.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
    c.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize));
    c.maxEdgeLen = int(12 / s.cellSize);
    c.maxSimplificationError = 1.3f;
    c.minRegionArea = 8 * 8;
    c.mergeRegionArea = 20 * 20;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = s.tileSize;
    // The border lets erosion see walls just outside the tile, so neighbouring tiles agree along
    // their shared edge. By default it is 2 + 3 = 5 cells, making the grid 64 + 10 = 74 wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.width;
    t.tileWorld = float(s.tileSize) * s.cellSize;
    return t;
}

// The struct has no destructor, so whoever holds a layer must pass both buffers on or call dtFree.
struct BuiltLayer {
    unsigned char* compressed = nullptr;  // owned by the tile cache once added
    int compressedSize = 0;
    unsigned char* navData = nullptr;  // owned by the mesh once added
    int navDataSize = 0;
};

// What one worker keeps from tile to tile.
struct Worker {
    // Each thread has its own Worker, because the allocator and scratch lists are reused without
    // locks. False turns off Recast's logging and timers.
    rcContext ctx{false};
    LinearAlloc alloc{size_t(2) << 20};
    PlainCompressor compressor;
    MeshProcess process;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// A nav-mesh tile from a stored layer, as the tile cache itself builds one when no obstacle touches it.
void BuildNavData(Worker& w, const NavMeshBuildSettings& s, int walkableClimbVx, BuiltLayer& out) {
    // Releases what the previous layer left in one step, which is why the early returns below free
    // nothing.
    w.alloc.reset();
    dtTileCacheLayer* layer = nullptr;
    // A failure at any step leaves `navData` null. The layer can still be added to the cache, and
    // BuildTiles then skips its mesh tile.
    if (dtStatusFailed(dtDecompressTileCacheLayer(&w.alloc, &w.compressor, out.compressed, out.compressedSize, &layer)))
        return;
    if (dtStatusFailed(dtBuildTileCacheRegions(&w.alloc, *layer, walkableClimbVx))) return;
    dtTileCacheContourSet* contours = dtAllocTileCacheContourSet(&w.alloc);
    if (!contours || dtStatusFailed(dtBuildTileCacheContours(&w.alloc, *layer, walkableClimbVx, 1.3f, *contours)))
        return;
    dtTileCachePolyMesh* poly = dtAllocTileCachePolyMesh(&w.alloc);
    if (!poly || dtStatusFailed(dtBuildTileCachePolyMesh(&w.alloc, *contours, *poly)) || poly->npolys == 0) return;
    const dtTileCacheLayerHeader& h = *layer->header;
    dtNavMeshCreateParams p{};
    p.verts = poly->verts;
    p.vertCount = poly->nverts;
    p.polys = poly->polys;
    p.polyAreas = poly->areas;
    p.polyFlags = poly->flags;
    p.polyCount = poly->npolys;
    p.nvp = DT_VERTS_PER_POLYGON;
    p.walkableHeight = s.agentHeight;
    p.walkableRadius = s.agentRadius;
    p.walkableClimb = s.agentMaxClimb;
    p.tileX = h.tx;
    p.tileY = h.ty;
    p.tileLayer = h.tlayer;
    p.cs = s.cellSize;
    p.ch = s.cellHeight;
    p.buildBvTree = false;
    std::memcpy(p.bmin, h.bmin, sizeof p.bmin);
    std::memcpy(p.bmax, h.bmax, sizeof p.bmax);
    // Must run before the next call, which packs the areas and flags into the tile.
    w.process.process(&p, poly->areas, poly->flags);
    dtCreateNavMeshData(&p, &out.navData, &out.navDataSize);
}

// Rasterises the triangles near tile (tx, tz) and keeps each walkable layer of it.
void BuildTile(Worker& w, const InputGeometry& g, const std::vector<int>& triangles, const TileConfig& tc,
               const NavMeshBuildSettings& s, const float* origin, int tx, int tz, std::vector<BuiltLayer>& out) {
    rcConfig c = tc.rc;
    // The box is the tile plus its border on both sides. With origin 0, 25.6 unit tiles and a 2
    // unit border, tile 1 spans 23.6 to 53.2, which is 74 cells of 0.4.
    c.bmin[0] = origin[0] + float(tx) * tc.tileWorld - float(c.borderSize) * c.cs;
    c.bmin[1] = g.min.y;
    c.bmin[2] = origin[2] + float(tz) * tc.tileWorld - float(c.borderSize) * c.cs;
    c.bmax[0] = origin[0] + float(tx + 1) * tc.tileWorld + float(c.borderSize) * c.cs;
    c.bmax[1] = g.max.y;
    c.bmax[2] = origin[2] + float(tz + 1) * tc.tileWorld + float(c.borderSize) * c.cs;

    w.tris.clear();
    w.areas.clear();
    for (int t : triangles) {
        w.tris.insert(w.tris.end(), g.tris.begin() + t * 3, g.tris.begin() + t * 3 + 3);
        w.areas.push_back(g.areas[size_t(t)]);
    }
    // With only blocking triangles there would be nothing to walk on, so the tile is left out
    // before anything is allocated.
    bool anyWalkable = std::any_of(w.areas.begin(), w.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; });
    if (!anyWalkable) return;

    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
    bool ok =
        solid && chf && layers && rcCreateHeightfield(&w.ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch);
    ok = ok && rcRasterizeTriangles(&w.ctx, g.verts.data(), int(g.verts.size() / 3), w.tris.data(), w.areas.data(),
                                    int(w.areas.size()), *solid, c.walkableClimb);
    if (ok) {
        // The order matters: this first filter makes small steps walkable again, and run later it
        // could undo the ledge and headroom filters that follow.
        rcFilterLowHangingWalkableObstacles(&w.ctx, c.walkableClimb, *solid);
        rcFilterLedgeSpans(&w.ctx, c.walkableHeight, c.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&w.ctx, c.walkableHeight, *solid);
        // Erosion must come before the layers are cut out, so that each one already keeps the
        // agent's radius from walls.
        ok = rcBuildCompactHeightfield(&w.ctx, c.walkableHeight, c.walkableClimb, *solid, *chf) &&
             rcErodeWalkableArea(&w.ctx, c.walkableRadius, *chf) &&
             rcBuildHeightfieldLayers(&w.ctx, *chf, c.borderSize, c.walkableHeight, *layers);
    }
    if (ok) {
        for (int i = 0; i < layers->nlayers; ++i) {
            const rcHeightfieldLayer& l = layers->layers[i];
            dtTileCacheLayerHeader h{};
            h.magic = DT_TILECACHE_MAGIC;
            h.version = DT_TILECACHE_VERSION;
            h.tx = tx;
            h.ty = tz;
            h.tlayer = i;
            std::memcpy(h.bmin, l.bmin, sizeof h.bmin);
            std::memcpy(h.bmax, l.bmax, sizeof h.bmax);
            h.width = (unsigned char)l.width;
            h.height = (unsigned char)l.height;
            h.minx = (unsigned char)l.minx;
            h.maxx = (unsigned char)l.maxx;
            h.miny = (unsigned char)l.miny;
            h.maxy = (unsigned char)l.maxy;
            h.hmin = (unsigned short)l.hmin;
            h.hmax = (unsigned short)l.hmax;
            BuiltLayer built;
            if (dtStatusFailed(dtBuildTileCacheLayer(&w.compressor, &h, l.heights, l.areas, l.cons, &built.compressed,
                                                     &built.compressedSize)))
                continue;
            BuildNavData(w, s, c.walkableClimb, built);
            out.push_back(built);
        }
    }
    // Reached after failures too, and the free functions accept null, so a partial allocation is
    // released as well.
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeHeightfieldLayerSet(layers);
}

}  // namespace

bool BuildTiles(const InputGeometry& g, const NavMeshBuildSettings& s, int tilesX, int tilesZ, const float* origin,
                dtTileCache& cache, dtNavMesh& mesh, int threads, NavMeshStats& stats) {
    TileConfig tc = MakeConfig(s);
    // Each triangle goes to every tile whose bordered box its own box overlaps.
    std::vector<std::vector<int>> perTile(size_t(tilesX) * size_t(tilesZ));
    float border = float(tc.rc.borderSize) * s.cellSize;
    for (int t = 0; t < g.TriangleCount(); ++t) {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.verts[size_t(g.tris[size_t(t) * 3 + size_t(k)]) * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // The triangle's box is widened because a tile also rasterises its border. With 25.6 unit
        // tiles from 0 and a border of 2, a triangle from x = 26 to 27 goes to tile 0 (24 / 25.6)
        // as well as tile 1 (29 / 25.6). Clamping keeps the range on the grid.
        int x0 = std::max(0, int(std::floor((lo[0] - border - origin[0]) / tc.tileWorld)));
        int x1 = std::min(tilesX - 1, int(std::floor((hi[0] + border - origin[0]) / tc.tileWorld)));
        int z0 = std::max(0, int(std::floor((lo[1] - border - origin[2]) / tc.tileWorld)));
        int z1 = std::min(tilesZ - 1, int(std::floor((hi[1] + border - origin[2]) / tc.tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) perTile[size_t(z) * size_t(tilesX) + size_t(x)].push_back(t);
    }

    std::vector<std::vector<BuiltLayer>> built(perTile.size());
    std::atomic<int> next{0};
    auto work = [&] {
        Worker w;
        // The atomic counter gives each tile to one thread, which writes only that tile's element
        // of `built`, so no lock is needed. Tiles are numbered along x first: with 3 across, 7 is
        // x = 1, z = 2.
        for (int i = next++; i < int(perTile.size()); i = next++)
            if (!perTile[size_t(i)].empty())
                BuildTile(w, g, perTile[size_t(i)], tc, s, origin, i % tilesX, i / tilesX, built[size_t(i)]);
    };
    threads = std::clamp(threads, 1, 64);
    std::vector<std::thread> pool;
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
    work();
    // The results are complete only after every join. From here one thread fills the cache and
    // mesh in tile order, whatever the number of workers.
    for (std::thread& t : pool) t.join();

    bool ok = true;
    for (auto& layers : built)
        for (BuiltLayer& l : layers) {
            dtCompressedTileRef ref = 0;
            // With this flag the cache owns the buffer once it accepts it; on failure it is still
            // ours to free. One failed layer makes the result false, yet the others are still
            // added.
            if (dtStatusFailed(cache.addTile(l.compressed, l.compressedSize, DT_COMPRESSEDTILE_FREE_DATA, &ref))) {
                dtFree(l.compressed);
                dtFree(l.navData);
                ok = false;
                continue;
            }
            if (!l.navData) continue;
            if (dtStatusFailed(mesh.addTile(l.navData, l.navDataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(l.navData);
                ok = false;
                continue;
            }
            ++stats.tiles;
        }
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // The const overload is the public one in Detour, hence the cast. Unused slots have no
        // header.
        const dtMeshTile* tile = static_cast<const dtNavMesh&>(mesh).getTile(i);
        if (tile && tile->header) stats.polygons += tile->header->polyCount;
    }
    return ok;
}

}  // namespace engine::nav
