/*
 * Holds a mesh's arrays on the CPU and mirrors them into GL objects on demand. Every edit bumps a
 * version number; PrepareForDraw compares it with the version last uploaded and rebuilds both
 * buffers in full when they differ. The GL names are also tied to a context generation, so a
 * replaced context leads to new objects filled from the same arrays. Vertices have to be set
 * before the triangles that refer to them, because indices are checked against the current vertex
 * count.
 */
#include "engine/render/Mesh.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// A 16-bit index reaches 0..65535, so 65 536 vertices is the largest count that still fits.
constexpr size_t MAX_16BIT_VERTICES = 65536;

// Interleaved vertex as uploaded: 36 bytes. Attribute locations are fixed for every shader:
// 0 position, 1 normal, 2 colour, 3 uv.
struct GpuVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};

// Adding 0.5 rounds to nearest instead of cutting off: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Mesh::Mesh(std::string meshName) : name(std::move(meshName)) {}

// The GL names and version counters are left at their defaults (version 1, uploaded 0), so the
// copy makes its own objects on its first draw and two destructors never release the same names.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      _vertices(o._vertices),
      _normals(o._normals),
      _colors(o._colors),
      _uvs(o._uvs),
      _subMeshes(o._subMeshes),
      _indexFormat(o._indexFormat),
      _boundsMin(o._boundsMin),
      _boundsMax(o._boundsMax) {}

// One generation serves all three names because PrepareForDraw creates them together.
Mesh::~Mesh() {
    using Kind = gpu::GpuGarbage::Kind;
    gpu::GpuGarbage::Defer(Kind::VertexArray, _vertexArray, _gpuGeneration);
    gpu::GpuGarbage::Defer(Kind::Buffer, _vertexBuffer, _gpuGeneration);
    gpu::GpuGarbage::Defer(Kind::Buffer, _indexBuffer, _gpuGeneration);
}

void Mesh::SetVertices(std::vector<Vector3> positions) {
    if (_indexFormat == IndexFormat::UInt16 && positions.size() > MAX_16BIT_VERTICES) {
        Log::Warning("Mesh '" + name + "': " + std::to_string(positions.size()) +
                     " vertices need 32-bit indices; switching to them");
        _indexFormat = IndexFormat::UInt32;
    }
    _vertices = std::move(positions);
    RecalculateBounds();
    Changed();
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    _normals = std::move(normals);
    Changed();
}
void Mesh::SetColors(std::vector<Color> colors) {
    _colors = std::move(colors);
    Changed();
}
void Mesh::SetUVs(std::vector<Vector2> uvs) {
    _uvs = std::move(uvs);
    Changed();
}

void Mesh::SetIndexFormat(IndexFormat format) {
    if (format == IndexFormat::UInt16 && _vertices.size() > MAX_16BIT_VERTICES) {
        Log::Error("Mesh '" + name + "': 16-bit indices cannot reach its " + std::to_string(_vertices.size()) +
                   " vertices; keeping 32-bit");
        return;
    }
    _indexFormat = format;
    Changed();
}

void Mesh::SetSubMeshCount(int count) {
    _subMeshes.resize(size_t(std::max(count, 1)));
    Changed();
}

// All checks come before the store, so a refused call leaves the sub-mesh's old triangles and the
// version untouched.
bool Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh) {
    ENGINE_REQUIRE_INDEX(subMesh, subMeshCount(), "Mesh '" + name + "' SetTriangles", false);
    ENGINE_REQUIRE(indices.size() % 3 == 0,
                   "Mesh '" + name + "': " + std::to_string(indices.size()) + " indices are not whole triangles",
                   false);
    for (uint32_t index : indices)
        ENGINE_REQUIRE_INDEX(index, _vertices.size(), "Mesh '" + name + "' SetTriangles", false);
    _subMeshes[size_t(subMesh)] = std::move(indices);
    Changed();
    return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // A shared empty list gives the returned reference something lasting to point at when the
    // sub-mesh does not exist.
    static const std::vector<uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? _subMeshes[size_t(subMesh)] : none;
}

size_t Mesh::TotalIndexCount() const {
    size_t n = 0;
    for (auto& s : _subMeshes) n += s.size();
    return n;
}

// The cross product's length is twice the triangle's area, so adding it unnormalised does the
// weighting: a face of area 2 pulls four times as hard as one of area 0.5. Normalising waits until
// all sub-meshes are summed, which also smooths across their borders where they share vertices.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(_vertices.size());
    for (auto& indices : _subMeshes)
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            Vector3 a = _vertices[indices[t]], b = _vertices[indices[t + 1]], c = _vertices[indices[t + 2]];
            // Clockwise seen from the front (left-handed world), so (b - a) × (c - a) points out.
            Vector3 n = Vector3::Cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) normals[indices[t + size_t(k)]] += n;
        }
    for (auto& n : normals) n = n.Normalized();
    _normals = std::move(normals);
    Changed();
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _boundsMin = _boundsMax = Vector3::Zero();
        return;
    }
    // Seeding from a real vertex matters: starting at zero would stretch the box to the origin for
    // a mesh that lies away from it.
    _boundsMin = _boundsMax = _vertices[0];
    for (const Vector3& v : _vertices) {
        _boundsMin = Vector3::Min(_boundsMin, v);
        _boundsMax = Vector3::Max(_boundsMax, v);
    }
}

// Works in two passes: the first decides which optional attributes survive, the second appends
// each part. The result is gathered in local arrays and moved in only at the end, so this mesh can
// be one of its own parts.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& parts, bool mergeSubMeshes) {
    bool allNormals = true, allUvs = true, anyColors = false;
    size_t vertexTotal = 0;
    for (auto& p : parts) {
        if (!p.mesh) continue;
        allNormals &= !p.mesh->_normals.empty();
        allUvs &= !p.mesh->_uvs.empty();
        anyColors |= !p.mesh->_colors.empty();
        vertexTotal += p.mesh->_vertices.size();
    }
    std::vector<Vector3> vertices, normals;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<std::vector<uint32_t>> subMeshes;
    vertices.reserve(vertexTotal);
    for (auto& p : parts) {
        if (!p.mesh) continue;
        const Mesh& m = *p.mesh;
        if (p.subMeshIndex < 0 || p.subMeshIndex >= m.subMeshCount()) {
            Log::Error("CombineMeshes: mesh '" + m.name + "' has no sub-mesh " + std::to_string(p.subMeshIndex));
            continue;
        }
        // Shifts the part's indices past the vertices already gathered: after a part with 8
        // vertices, index 2 becomes 10.
        uint32_t base = uint32_t(vertices.size());
        // The part's whole vertex list is copied even though just one of its sub-meshes is used,
        // so its indices need no remapping beyond the shift.
        for (const Vector3& v : m._vertices) vertices.push_back(p.transform.MultiplyPoint3x4(v));
        if (allNormals)
            for (const Vector3& n : m._normals) normals.push_back(p.transform.MultiplyVector(n).Normalized());
        if (allUvs) uvs.insert(uvs.end(), m._uvs.begin(), m._uvs.end());
        if (anyColors) {
            // White filler keeps one colour per vertex; with a shorter list PrepareForDraw would
            // ignore the colours of the whole mesh.
            if (m._colors.empty()) colors.insert(colors.end(), m._vertices.size(), Color::White());
            else colors.insert(colors.end(), m._colors.begin(), m._colors.end());
        }
        // When merging, only the first accepted part opens a list and later ones append to it;
        // otherwise each accepted part opens its own.
        if (!mergeSubMeshes || subMeshes.empty()) subMeshes.emplace_back();
        for (uint32_t i : m._subMeshes[size_t(p.subMeshIndex)]) subMeshes.back().push_back(base + i);
    }
    // Keeps at least one sub-mesh even if every part was skipped, as SetSubMeshCount and Clear do.
    if (subMeshes.empty()) subMeshes.emplace_back();
    if (vertices.size() > MAX_16BIT_VERTICES) _indexFormat = IndexFormat::UInt32;
    _vertices = std::move(vertices);
    _normals = std::move(normals);
    _colors = std::move(colors);
    _uvs = std::move(uvs);
    _subMeshes = std::move(subMeshes);
    RecalculateBounds();
    Changed();
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _subMeshes.assign(1, {});
    RecalculateBounds();
    Changed();
}

// Sums the sub-meshes before this one, matching the order PrepareForDraw writes them in. With 6
// and 9 indices ahead, sub-mesh 2 starts at 15 × 2 = 30 bytes, or 60 with 32-bit indices.
size_t Mesh::SubMeshIndexOffsetBytes(int subMesh) const {
    size_t n = 0;
    for (int i = 0; i < subMesh && i < subMeshCount(); ++i) n += _subMeshes[size_t(i)].size();
    return n * (_indexFormat == IndexFormat::UInt16 ? 2 : 4);
}

bool Mesh::UploadedCurrent() const {
    return _vertexArray && _gpuGeneration == gpu::GlContext::Generation() && _uploadedVersion == _version;
}

uint32_t Mesh::PrepareForDraw() const {
    if (_vertices.empty()) return 0;
    // Must come before the version test below, which would otherwise return a name from the old
    // context. Zero forces an upload, since versions start at 1.
    if (_vertexArray && _gpuGeneration != gpu::GlContext::Generation()) {
        _vertexArray = _vertexBuffer = _indexBuffer = 0;  // died with their context
        _uploadedVersion = 0;
    }
    if (_uploadedVersion == _version) return _vertexArray;
    _uploadedVersion = _version;
    if (!_vertexArray) {
        glGenVertexArrays(1, &_vertexArray);
        glGenBuffers(1, &_vertexBuffer);
        glGenBuffers(1, &_indexBuffer);
        _gpuGeneration = gpu::GlContext::Generation();
    }
    std::vector<GpuVertex> data(_vertices.size());
    // An optional list counts only when its length matches the vertices exactly; any other length
    // is treated as missing and replaced by the default for every vertex.
    bool hasNormals = _normals.size() == _vertices.size();
    bool hasColors = _colors.size() == _vertices.size();
    bool hasUvs = _uvs.size() == _vertices.size();
    for (size_t i = 0; i < data.size(); ++i) {
        GpuVertex& g = data[i];
        Vector3 p = _vertices[i], n = hasNormals ? _normals[i] : Vector3::Zero();
        Color c = hasColors ? _colors[i] : Color::White();
        Vector2 uv = hasUvs ? _uvs[i] : Vector2{};
        g = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {uv.x, uv.y}};
    }
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(GpuVertex)), data.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0..255 back to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                          reinterpret_cast<void*>(offsetof(GpuVertex, uv)));

    // All sub-meshes share one index buffer, one after the other.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    size_t total = TotalIndexCount();
    // Narrowing loses nothing for an index below the vertex count, because the 16-bit format is
    // kept only for meshes of at most 65 536 vertices.
    if (_indexFormat == IndexFormat::UInt16) {
        std::vector<uint16_t> indices;
        indices.reserve(total);
        for (auto& s : _subMeshes)
            for (uint32_t i : s) indices.push_back(uint16_t(i));
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    } else {
        std::vector<uint32_t> indices;
        indices.reserve(total);
        for (auto& s : _subMeshes) indices.insert(indices.end(), s.begin(), s.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_STATIC_DRAW);
    }
    // The index buffer binding belongs to the vertex array, so unbinding the array first keeps
    // later index buffer binds from changing this mesh.
    glBindVertexArray(0);
    return _vertexArray;
}

}  // namespace engine
