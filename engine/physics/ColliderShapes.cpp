// Shapes of the collider kinds: what each one is made from (its key) and its Bullet shape.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

constexpr float MIN_EXTENT = 1e-4f;  // units; degenerate shapes are kept just above zero

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float MaxComponent(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Resets the whole key first, so slots a kind doesn't use hold the same defaults each time and
// can't make equal shapes look different. `data` tells apart shapes built from different source
// objects at the same scale. The list isn't checked against the size of `key.values`, so it must
// fit.
void SetKey(ShapeKey& key, int kind, std::initializer_list<float> values, const void* data = nullptr) {
    key = ShapeKey{};
    key.kind = kind;
    int i = 0;
    for (float v : values) key.values[i++] = v;
    key.data = data;
}

// A capsule along `axis` with the given world radius and tip-to-tip height.
std::unique_ptr<btCollisionShape> MakeCapsule(int axis, float radius, float height) {
    radius = std::max(radius, MIN_EXTENT);
    // Bullet measures a capsule's height between the centres of its end spheres, so both caps come
    // off: radius 0.5 and height 2 leave 1. A height below the diameter leaves 0, which is a
    // sphere.
    float cylinder = std::max(height - 2 * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Radius and height of a capsule along `axis` under a non-uniform scale.
void ScaledCapsule(int axis, float radius, float height, Vector3 scale, float& r, float& h) {
    // The length follows the scale along the axis and the radius the larger of the other two,
    // since a capsule's section must stay round. With axis 1, radius 0.5, height 2 and scale (2,
    // 3, 1), r is 1 and h is 6. With scale (6, 1, 1), r is 3 and h is raised from 2 to 6.
    Vector3 s = Abs(scale);
    float along = axis == 0 ? s.x : (axis == 2 ? s.z : s.y);
    float across = axis == 0 ? std::max(s.y, s.z) : (axis == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
    r = radius * across;
    h = std::max(height * along, 2 * r);
}

}  // namespace

// Box ---------------------------------------------------------------------------------------------

void BoxCollider::DescribeShape(ShapeKey& key, Vector3 scale) const {
    // Absolute values give a mirrored scale the same key as a plain one. `center` is left out
    // because it moves the box without changing its shape.
    Vector3 s = Abs(Vector3::Scale(size, scale));
    SetKey(key, 1, {s.x, s.y, s.z});
}

void BoxCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
    // Bullet takes half extents: size (2, 1, 1) at scale (1, 3, 1) gives (1, 1.5, 0.5).
    Vector3 h = Abs(Vector3::Scale(size, scale)) * 0.5f;
    // For the margin set below, a smallest half extent of 0.02 gives 0.01, while anything from
    // 0.08 up keeps 0.04.
    auto box = std::make_unique<btBoxShape>(
        btVector3(std::max(h.x, MIN_EXTENT), std::max(h.y, MIN_EXTENT), std::max(h.z, MIN_EXTENT)));
    // A margin larger than the box would round it off; keep it within the smallest half extent.
    box->setMargin(std::min<btScalar>(0.04f, std::max(std::min({h.x, h.y, h.z}), MIN_EXTENT) * 0.5f));
    body.shape = std::move(box);
}

// Sphere ------------------------------------------------------------------------------------------

void SphereCollider::DescribeShape(ShapeKey& key, Vector3 scale) const {
    // A sphere can't be stretched, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
    // becomes 1.5.
    SetKey(key, 2, {radius * MaxComponent(scale)});
}

void SphereCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
    body.shape = std::make_unique<btSphereShape>(std::max(radius * MaxComponent(scale), MIN_EXTENT));
}

// Capsule -----------------------------------------------------------------------------------------

void CapsuleCollider::DescribeShape(ShapeKey& key, Vector3 scale) const {
    float r, h;
    ScaledCapsule(direction, radius, height, scale, r, h);
    // The direction belongs in the key because the same radius and height along another axis make
    // a different shape.
    SetKey(key, 3, {float(direction), r, h});
}

void CapsuleCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
    float r, h;
    // Uses the same helper as DescribeShape, so the key and the built shape can't drift apart.
    ScaledCapsule(direction, radius, height, scale, r, h);
    body.shape = MakeCapsule(direction, r, h);
}

void CharacterController::DescribeShape(ShapeKey& key, Vector3 scale) const {
    float r, h;
    // The axis is fixed to Y, so the key needs only the two sizes.
    ScaledCapsule(1, radius, height, scale, r, h);
    SetKey(key, 4, {r, h});
}

void CharacterController::BuildShape(ColliderBody& body, Vector3 scale) const {
    float r, h;
    ScaledCapsule(1, radius, height, scale, r, h);
    body.shape = MakeCapsule(1, r, h);
}

// Terrain -----------------------------------------------------------------------------------------

void TerrainCollider::DescribeShape(ShapeKey& key, Vector3 scale) const {
    // The field is known by its address, so heights edited in place leave the key unchanged;
    // assigning another field changes it.
    SetKey(key, 5, {scale.x, scale.y, scale.z}, heightField.get());
}

Vector3 TerrainCollider::LocalCenter() const {
    // Bullet centres a height field on its box; our sample (0, 0) sits at the object's origin.
    if (!heightField || !heightField->Valid()) return {};
    // Finding the extremes reads every sample, so the result is kept until a different field is
    // assigned.
    if (_centreOf == heightField) return _centre;
    auto [lo, hi] = std::minmax_element(heightField->heights.begin(), heightField->heights.end());
    // Samples are one more than the cells between them: 5 samples at cell size 2 span 8 units, so
    // the centre is at 4. Vertically it is the middle of the lowest and highest sample. The result
    // is unscaled, as LocalCenter requires.
    _centre = {float(heightField->samplesX - 1) * heightField->cellSize * 0.5f, (*lo + *hi) * 0.5f,
               float(heightField->samplesZ - 1) * heightField->cellSize * 0.5f};
    _centreOf = heightField;
    return _centre;
}

void TerrainCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
    if (!heightField || !heightField->Valid()) {
        Log::Error("TerrainCollider on '" + gameObject()->name + "': no valid height field; it collides with nothing");
        return;
    }
    const HeightField& f = *heightField;
    auto [lo, hi] = std::minmax_element(f.heights.begin(), f.heights.end());
    // Bullet keeps the pointer to the heights and does not copy them, so the field must outlive
    // the shape. The height range passed here has to match the one in LocalCenter, because Bullet
    // centres the shape on it; the 1 selects Y as the up axis.
    auto shape =
        std::make_unique<btHeightfieldTerrainShape>(f.samplesX, f.samplesZ, f.heights.data(), *lo, *hi, 1, false);
    // Bullet spaces samples one unit apart, so the cell size goes into the horizontal scale only:
    // cell size 2 at scale 3 gives 6. Heights are already in local units.
    shape->setLocalScaling(btVector3(f.cellSize * scale.x, scale.y, f.cellSize * scale.z));
    body.shape = std::move(shape);
}

// Mesh --------------------------------------------------------------------------------------------

void MeshCollider::DescribeShape(ShapeKey& key, Vector3 scale) const {
    SetKey(key, 6, {scale.x, scale.y, scale.z}, mesh.get());
}

void MeshCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
    if (!mesh || mesh->indices.size() < 3 || mesh->indices.size() % 3 != 0 || mesh->vertices.empty()) {
        Log::Error("MeshCollider on '" + gameObject()->name + "': no triangles; it collides with nothing");
        return;
    }
    // Bullet follows the indices through raw pointers with no bounds check, so they are tested
    // before it gets the arrays.
    for (uint32_t vertex : mesh->indices)
        ENGINE_REQUIRE_INDEX(vertex, mesh->vertices.size(),
                             "MeshCollider on '" + gameObject()->name + "' (it collides with nothing)");
    // The part only points into the mesh's vectors, so they must stay alive and must not
    // reallocate while the shape exists.
    btIndexedMesh part;
    part.m_numTriangles = int(mesh->indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    // The stride steps over whole Vector3 objects, which works only while x, y and z are their
    // first three floats.
    part.m_vertexStride = sizeof(Vector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    auto array = std::make_unique<btTriangleIndexVertexArray>();
    array->addIndexedMesh(part, PHY_INTEGER);
    // The tree is built from unscaled vertices; the wrapper on the next line applies the scale.
    auto bvh = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
    body.shape = std::make_unique<btScaledBvhTriangleMeshShape>(bvh.get(), ToBt(scale));
    // The wrapper refers to the tree and the tree to the array by raw pointer, so the body must
    // own all three. Moving the owners leaves the addresses unchanged. Assigning from the outside
    // in also destroys any previous wrapper before the tree it refers to, and that tree before its
    // array.
    body.innerShape = std::move(bvh);
    body.meshInterface = std::move(array);
}

}  // namespace engine
