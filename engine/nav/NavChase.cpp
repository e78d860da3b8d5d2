/*
 * Builds a tree of shortest paths towards one root polygon of the navigation mesh and answers path
 * requests by walking it. Build runs the search and stores each reached polygon's parent in a flat
 * table, which Walk then follows step by step. TreeWorker does the same build on its own thread
 * into a private back tree, and Take swaps that with the caller's. Init must come before a build,
 * and flags guarded by one mutex decide which thread may touch the back tree.
 */
#include <algorithm>

#include "engine/nav/NavInternal.h"

namespace engine::nav {

ChaseTree::~ChaseTree() { dtFreeNavMeshQuery(_query); }

void ChaseTree::Init(const dtNavMesh& mesh, int maxNodes) {
    dtFreeNavMeshQuery(_query);
    _query = dtAllocNavMeshQuery();
    _mesh = &mesh;
    _maxNodes = std::clamp(maxNodes, 256, 65534);  // the node pool indexes with 16 bits
    _query->init(&mesh, _maxNodes);
    _refs.resize(size_t(_maxNodes));
    _parents.resize(size_t(_maxNodes));
    _costs.resize(size_t(_maxNodes));
    // One slot more than there are tiles, so that the entry after a tile's own marks where its
    // polygons end.
    _tileBase.assign(size_t(mesh.getMaxTiles()) + 1, 0);
    _root = 0;
}

int ChaseTree::Build(const dtNavMesh& mesh, const dtQueryFilter& filter, dtPolyRef root, Vector3 rootPos) {
    _root = 0;
    _count = 0;
    if (!_query || &mesh != _mesh) return 0;
    // Flat polygon indices for this state of the mesh (carving changes tiles' polygon counts).
    int total = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // Tiles with 5, 0 and 3 polygons get bases 0, 5 and 5 with a final total of 8; polygon 2
        // of the third tile is entry 7.
        _tileBase[size_t(i)] = total;
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) total += tile->header->polyCount;
    }
    _tileBase[size_t(mesh.getMaxTiles())] = total;
    _parentOf.assign(size_t(total), 0);
    _saltOf.assign(size_t(total), 0);

    const float c[3] = {rootPos.x, rootPos.y, rootPos.z};
    int n = 0;
    // A circle round the whole world: the search ends when every reachable polygon is settled (or
    // the node pool is spent, when the tree covers the nearest part of the mesh only).
    dtStatus s = _query->findPolysAroundCircle(root, c, 1e5f, &filter, _refs.data(), _parents.data(), _costs.data(), &n,
                                               _maxNodes);
    if (dtStatusFailed(s) || n == 0) return 0;
    for (int i = 0; i < n; ++i) {
        unsigned salt, it, ip;
        mesh.decodePolyId(_refs[size_t(i)], salt, it, ip);
        size_t flat = size_t(_tileBase[it]) + ip;
        if (flat >= _parentOf.size()) continue;
        // The search gives the root no parent, but 0 in this table means not reached, so the root
        // is stored as its own parent.
        _parentOf[flat] = _parents[size_t(i)] ? _parents[size_t(i)] : _refs[size_t(i)];
        _saltOf[flat] = salt;
    }
    // Set last: a build that returned early leaves the root at 0, and the tree counts as invalid.
    _root = root;
    _rootPos = rootPos;
    _count = n;
    return n;
}

// Linear scan over the reached polygons, so its cost grows with the tree. `closest` is written
// only when a polygon is found.
dtPolyRef ChaseTree::NearestTo(Vector3 p, Vector3& closest) const {
    const float pos[3] = {p.x, p.y, p.z};
    dtPolyRef best = 0;
    float bestSqr = 1e30f;
    for (int i = 0; i < _count; ++i) {
        float c[3];
        if (dtStatusFailed(_query->closestPointOnPoly(_refs[size_t(i)], pos, c, nullptr))) continue;
        float d = dtVdistSqr(c, pos);
        if (d < bestSqr) {
            bestSqr = d;
            best = _refs[size_t(i)];
            closest = FromDt(c);
        }
    }
    return best;
}

// Exchanges pointers and buffers without copying elements. Each query changes owner along with its
// tree, so every query is still freed once; a new field must be added here too.
void ChaseTree::Swap(ChaseTree& o) {
    std::swap(_mesh, o._mesh);
    std::swap(_query, o._query);
    std::swap(_maxNodes, o._maxNodes);
    std::swap(_root, o._root);
    std::swap(_rootPos, o._rootPos);
    std::swap(_count, o._count);
    _refs.swap(o._refs);
    _parents.swap(o._parents);
    _costs.swap(o._costs);
    _tileBase.swap(o._tileBase);
    _parentOf.swap(o._parentOf);
    _saltOf.swap(o._saltOf);
}

dtPolyRef ChaseTree::Parent(dtPolyRef ref) const {
    if (!_root || !ref) return 0;
    unsigned salt, it, ip;
    _mesh->decodePolyId(ref, salt, it, ip);
    if (it >= unsigned(_mesh->getMaxTiles())) return 0;
    size_t flat = size_t(_tileBase[it]) + ip;
    // A tile replaced since the build has a new salt, so old and new references do not match; the
    // bound keeps an index from running into the next tile's entries.
    if (flat >= size_t(_tileBase[it + 1]) || _saltOf[flat] != salt) return 0;
    return _parentOf[flat];
}

int ChaseTree::Walk(dtPolyRef from, dtPolyRef* path, bool& cut) const {
    cut = false;
    if (!Reaches(from)) return 0;
    int n = 0;
    dtPolyRef p = from;
    // `path` needs room for MAX_CORRIDOR entries. Reaching the root on the last one still counts
    // as complete; running out of room or meeting a missing parent sets `cut`.
    while (n < MAX_CORRIDOR) {
        path[n++] = p;
        if (p == _root) return n;
        p = Parent(p);
        if (!p) break;
    }
    cut = true;
    return n;
}

// Worker ----------------------------------------------------------------------------------------------

TreeWorker::~TreeWorker() {
    {
        // Changing the flag under the lock keeps the worker from missing it between testing its
        // condition and going to sleep. A build already under way finishes before the join
        // returns.
        std::lock_guard lock(_mutex);
        _quit = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
}

void TreeWorker::Init(const dtNavMesh& mesh, int maxNodes) {
    // The worker may still be building into the back tree, so wait for it before replacing the
    // tree's query and buffers.
    Drop();
    _back.Init(mesh, maxNodes);
    _mesh = &mesh;
}

bool TreeWorker::Running() const {
    std::lock_guard lock(_mutex);
    return _requested || _running;
}

bool TreeWorker::Busy() const {
    std::lock_guard lock(_mutex);
    return _requested || _running || _done;
}

void TreeWorker::Start(const dtQueryFilter& filter, dtPolyRef root, Vector3 rootPos, uint32_t meshVersion) {
    {
        std::lock_guard lock(_mutex);
        // A finished result that was not taken also blocks a new build, as it still sits in the
        // back tree. The same test lets the worker read the fields below without the lock while it
        // builds.
        if (_requested || _running || _done || !_mesh) return;
        _filter = filter;
        _root = root;
        _rootPos = rootPos;
        _version = meshVersion;
        _requested = true;
        if (!_thread.joinable()) _thread = std::thread([this] { Loop(); });
    }
    _wake.notify_one();
}

bool TreeWorker::Take(ChaseTree& front, uint32_t meshVersion) {
    // Taken on the frame after it was asked for, waiting if it is not done yet (a millisecond or so
    // against a frame's sixteen): the same frames see the same tree on every run.
    std::unique_lock lock(_mutex);
    if (!_requested && !_running && !_done) return false;
    _finished.wait(lock, [this] { return !_requested && !_running; });
    _done = false;
    // The done flag is already cleared, so a stale or failed build is discarded here and the next
    // Start can go ahead.
    if (_version != meshVersion || !_back.Valid()) return false;
    // The old front becomes the tree for the next build, so it must have been initialised for the
    // same mesh, or Build will refuse it.
    front.Swap(_back);
    return true;
}

void TreeWorker::Wait() {
    std::unique_lock lock(_mutex);
    _finished.wait(lock, [this] { return !_requested && !_running; });
}

void TreeWorker::Drop() {
    // Wait has to release the mutex before it is locked again below, since a std::mutex is not
    // recursive.
    Wait();
    std::lock_guard lock(_mutex);
    _done = false;
}

void TreeWorker::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        // The condition is tested before sleeping, so a request made before the thread got here is
        // not lost. Quitting takes precedence over a pending request.
        _wake.wait(lock, [this] { return _quit || _requested; });
        if (_quit) return;
        _requested = false;
        _running = true;
        // Building without the lock lets the owner call Running, Busy and Start without stalling;
        // `_running` marks the back tree as in use meanwhile.
        lock.unlock();
        _back.Build(*_mesh, _filter, _root, _rootPos);  // reads the mesh only; it does not change meanwhile
        lock.lock();
        _running = false;
        _done = true;
        _finished.notify_all();
    }
}

}  // namespace engine::nav
