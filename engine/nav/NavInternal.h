// Engine-internal: the Recast/Detour side of the navigation module, shared by its .cpp files (and
// the horde benchmark, which measures the raw crowd against ours).
#pragma once

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

struct HeightField;

namespace nav {

constexpr unsigned short POLY_FLAG_WALK = 1;

// Tile layers are stored as they are: they are small, and decompressing them costs nothing.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Bump allocator for one tile build at a time; grows when a tile needs more, frees on reset.
struct LinearAlloc final : dtTileCacheAlloc {
    explicit LinearAlloc(size_t capacity = size_t(1) << 20);
    ~LinearAlloc() override;
    void reset() override;
    void* alloc(const size_t size) override;
    void free(void*) override {}

private:
    std::vector<std::unique_ptr<unsigned char[]>> _overflow;  // blocks past the first, since reset
    std::unique_ptr<unsigned char[]> _block;
    size_t _capacity, _used = 0;
};

struct MeshProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// World-space triangles to bake, with the walkable ones marked.
struct InputGeometry {
    std::vector<float> verts;          // x, y, z per vertex
    std::vector<int> tris;             // three vertex indices per triangle
    std::vector<unsigned char> areas;  // per triangle: walkable or not
    Vector3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
    int TriangleCount() const { return int(tris.size() / 3); }
};

// A terrain the agents' heights are read from: the mesh's polygons are flat and cut corners over
// rolling ground, the height field is exact.
struct GroundSource {
    std::shared_ptr<const HeightField> field;
    Vector3 origin;              // world position of sample (0, 0)
    float scaleY = 1;            // world units per height unit
    float cellX = 1, cellZ = 1;  // world units between samples
    bool Height(float x, float z, float& y) const;
};

// Gathers the triangles of the scene's static colliders (and the terrains agents stand on).
void GatherGeometry(const Scene& scene, const NavMeshBuildSettings& settings, InputGeometry& out,
                    std::vector<GroundSource>& grounds);

// Builds every tile of `geometry` on `threads` workers into the tile cache and the mesh, both already
// initialised for the grid. Fills the stats' tiles and polygons.
bool BuildTiles(const InputGeometry& geometry, const NavMeshBuildSettings& settings, int tilesX, int tilesZ,
                const float* origin, dtTileCache& cache, dtNavMesh& mesh, int threads, NavMeshStats& stats);

// Shortest-path tree over the mesh toward one root polygon (where most agents are headed): every
// polygon it reached knows its next polygon toward the root, so a corridor from anywhere is a walk
// up the tree instead of a search.
class ChaseTree {
public:
    static constexpr int MAX_CORRIDOR = 255;  // polygons; the crowd's corridors hold 256

    void Init(const dtNavMesh& mesh, int maxNodes);
    // Searches the whole mesh from `root` at `rootPos`. Returns the polygons reached.
    int Build(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef root, Vector3 rootPos);
    void Clear() { _root = 0; }
    bool Valid() const { return _root != 0; }
    dtPolyRef root() const { return _root; }
    Vector3 rootPos() const { return _rootPos; }
    bool Reaches(dtPolyRef ref) const { return Parent(ref) != 0; }
    // Fills `path` from `from` toward the root (at most MAX_CORRIDOR). Returns the count, 0 when the
    // tree does not reach `from`; `cut` tells that the walk stopped short of the root.
    int Walk(dtPolyRef from, dtPolyRef* path, bool& cut) const;
    int size() const { return _count; }
    // The reached polygon nearest `p` and the point on it nearest `p`; 0 when the tree is empty.
    dtPolyRef NearestTo(Vector3 p, Vector3& closest) const;
    void Swap(ChaseTree& other);  // the whole state, search query included

private:
    dtPolyRef Parent(dtPolyRef ref) const;

    const dtNavMesh* _mesh = nullptr;
    dtNavMeshQuery* _query = nullptr;
    int _maxNodes = 0;
    dtPolyRef _root = 0;
    Vector3 _rootPos;
    int _count = 0;
    std::vector<dtPolyRef> _refs, _parents;  // search results
    std::vector<float> _costs;
    std::vector<int> _tileBase;        // first flat index of each tile slot's polygons
    std::vector<dtPolyRef> _parentOf;  // by flat index; the root is its own parent; 0: not reached
    std::vector<unsigned> _saltOf;     // tile salt when the entry was written

public:
    ChaseTree() = default;
    ChaseTree(const ChaseTree&) = delete;
    ChaseTree& operator=(const ChaseTree&) = delete;
    ~ChaseTree();
};

// Rebuilds a chase tree on a worker thread, so that the search does not land in one frame. The mesh
// must not change while a build runs: the owner holds tile rebuilds back while `Running()`.
class TreeWorker {
public:
    ~TreeWorker();
    void Init(const dtNavMesh& mesh, int maxNodes);  // after Drop(): the tree it builds into
    bool Running() const;                            // asked for and not yet finished
    bool Busy() const;                               // running, or finished and not yet taken
    void Start(const dtQueryFilter& filter, dtPolyRef root, Vector3 rootPos, uint32_t meshVersion);
    // Waits for the build asked for (if any) and swaps it into `front` if it was made on
    // `meshVersion`; a build on an older mesh is dropped. True when `front` changed.
    bool Take(ChaseTree& front, uint32_t meshVersion);
    void Wait();  // until nothing runs
    void Drop();  // waits, then forgets any result

private:
    void Loop();

    ChaseTree _back;
    const dtNavMesh* _mesh = nullptr;
    dtQueryFilter _filter;
    dtPolyRef _root = 0;
    Vector3 _rootPos;
    uint32_t _version = 0;
    mutable std::mutex _mutex;
    std::condition_variable _wake, _finished;
    bool _requested = false, _running = false, _done = false, _quit = false;
    std::thread _thread;  // started with the first build
};

}  // namespace nav

struct NavMeshWorld::Impl {
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    dtCrowd* crowd = nullptr;
    dtNavMeshQuery* query = nullptr;  // main-thread queries (sampling, destinations)
    dtQueryFilter filter;
    float verticalReach = 2;  // half height of the box searched for a polygon, units
    nav::PlainCompressor compressor;
    nav::LinearAlloc alloc{size_t(4) << 20};
    nav::MeshProcess process;
    std::vector<nav::GroundSource> grounds;
    std::vector<dtObstacleRef> toRemove;  // obstacles disabled while the cache's request queue was full
    bool obstaclesChanged = false;        // a carve or removal was asked of the cache since the last update
    nav::ChaseTree tree;
    // Toward the reachable point nearest the target, for agents the tree does not reach (the target
    // walled in with ground of its own): built at most once per tree, when such an agent asks.
    nav::ChaseTree outer;
    bool outerTried = false;
    nav::TreeWorker worker;  // the periodic rebuilds of `tree`
    double treeAge = 0;      // seconds since the tree was built
    uint32_t treeMeshVersion = 0;
    uint32_t treeVersion = 0;     // bumped at every build: corridors filled from an older one refill
    dtPolyRef lastChasePoly = 0;  // the chase target's polygon in the previous frame
    std::vector<dtPolyRef> path = std::vector<dtPolyRef>(nav::ChaseTree::MAX_CORRIDOR);
    // A bake's tiles building on a thread of their own (NavMeshWorld::StartBake): the mesh and cache
    // are the thread's until it is joined, and only then become `mesh` and `cache`.
    std::thread baking;
    dtNavMesh* pendingMesh = nullptr;
    dtTileCache* pendingCache = nullptr;
    bool pendingOk = false;
    NavMeshStats pendingStats;
    std::chrono::steady_clock::time_point bakeStart;

    ~Impl() { Free(); }
    void Free();
    bool FindPoly(Vector3 position, float horizontal, dtPolyRef& ref, Vector3& nearest) const;
};

inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
