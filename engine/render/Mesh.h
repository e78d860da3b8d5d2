// A triangle mesh: per-vertex positions, normals, colours and texture coordinates, and one index list
// per sub-mesh (each sub-mesh is drawn with its own material). Shared by whoever holds it
// (std::shared_ptr); the renderer uploads it to the GPU on its first draw, again after an edit, and
// again after a context replacement (the arrays stay here; see engine/gpu/ContextReset.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh;

enum class IndexFormat { UInt16, UInt32 };  // 16-bit meshes hold at most 65 536 vertices

// One part of a CombineMeshes call: a sub-mesh of `mesh` placed by `transform` (local → combined).
struct CombineInstance {
    std::shared_ptr<const Mesh> mesh;
    int subMeshIndex = 0;
    Matrix4x4 transform;
};

class Mesh {
public:
    explicit Mesh(std::string meshName = "Mesh");
    ~Mesh();
    Mesh(const Mesh& other);  // copies the data, not the GPU copy
    Mesh& operator=(const Mesh&) = delete;

    std::string name;

    // Vertex data ----------------------------------------------------------------------------------
    // Normals, colours and uvs are optional: empty, or one per vertex. Missing colours draw white;
    // missing normals are fine for the flat-shaded materials, which shade by face.
    void SetVertices(std::vector<Vector3> positions);
    void SetNormals(std::vector<Vector3> normals);
    void SetColors(std::vector<Color> colors);
    void SetUVs(std::vector<Vector2> uvs);
    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<Vector2>& uvs() const { return _uvs; }
    int vertexCount() const { return int(_vertices.size()); }

    // Indices --------------------------------------------------------------------------------------
    // 16-bit by default. Switching to 16-bit with more than 65 536 vertices is refused (logged).
    void SetIndexFormat(IndexFormat format);
    IndexFormat indexFormat() const { return _indexFormat; }
    int subMeshCount() const { return int(_subMeshes.size()); }
    void SetSubMeshCount(int count);  // >= 1; new sub-meshes are empty, extra ones are dropped
    // Three indices per triangle into the vertex list. An index past the vertices, a count that is
    // not a multiple of three or a bad sub-mesh is refused with one log line naming the mesh.
    bool SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(int subMesh = 0) const;
    size_t TotalIndexCount() const;

    // Derived data ---------------------------------------------------------------------------------
    void RecalculateNormals();  // area-weighted average of the faces around each vertex
    void RecalculateBounds();   // done by SetVertices too
    Vector3 boundsMin() const { return _boundsMin; }
    Vector3 boundsMax() const { return _boundsMax; }

    // Combining ------------------------------------------------------------------------------------
    // Replaces this mesh with the given parts placed by their transforms. With `mergeSubMeshes` all
    // parts land in one sub-mesh, else each part is its own sub-mesh, in order. Normals, colours and
    // uvs are kept when every part has them (missing colours become white). Switches to 32-bit
    // indices when the result needs them.
    void CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes = true);
    void Clear();  // no vertices, one empty sub-mesh

    // Renderer side (GL context current) -----------------------------------------------------------
    // Uploads the data if it changed since the last upload; returns the vertex array name (0: empty).
    uint32_t PrepareForDraw() const;
    // Whether the GPU copy on the current context holds the mesh as it is (no upload at the next draw).
    bool UploadedCurrent() const;
    // Byte offset and count of a sub-mesh's indices in the uploaded index buffer.
    size_t SubMeshIndexOffsetBytes(int subMesh) const;

private:
    void Changed() { ++_version; }

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uvs;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
    IndexFormat _indexFormat = IndexFormat::UInt16;
    Vector3 _boundsMin, _boundsMax;  // local axis-aligned bounds of the vertices
    uint64_t _version = 1;           // bumped by every edit

    // GPU copy, made by PrepareForDraw
    mutable uint64_t _uploadedVersion = 0;
    mutable uint32_t _vertexArray = 0;
    mutable uint32_t _vertexBuffer = 0;
    mutable uint32_t _indexBuffer = 0;
    mutable uint64_t _gpuGeneration = 0;  // context generation of the names above
};

}  // namespace engine
