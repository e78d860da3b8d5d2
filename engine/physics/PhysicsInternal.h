// Engine-internal: the Bullet side of the physics module, shared by its .cpp files only.
#pragma once

#include <btBulletCollisionCommon.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// What a collider's shape is made from; a change means the shape must be rebuilt.
struct ShapeKey {
    int kind = 0;               // which collider class described it
    float values[8] = {};       // its dimensions at the world scale
    const void* data = nullptr; // shared height or triangle data
    bool operator==(const ShapeKey& o) const {
        if (kind != o.kind || data != o.data) return false;
        for (int i = 0; i < 8; ++i)
            if (values[i] != o.values[i]) return false;
        return true;
    }
};

// Declared so that what refers to something goes before it is destroyed.
struct ColliderBody {
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::unique_ptr<btCollisionShape> innerShape;  // what a scaled wrapper shape refers to
    std::unique_ptr<btCollisionShape> shape;       // null: nothing to collide with (bad content)
    btCollisionObject object;
    ShapeKey key;
    bool built = false;
    bool inBroadphase = false;
    Vector3 lastPosition{1e30f, 0, 0};
    Quaternion lastRotation;
    Vector3 shapeOffset;  // world-scaled local offset of the shape's centre

    void ResetShape() {
        shape.reset();
        innerShape.reset();
        meshInterface.reset();
    }
};

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

inline Collider* ColliderOf(const btCollisionObject* o) {
    return o ? static_cast<Collider*>(o->getUserPointer()) : nullptr;
}

// Which colliders a query takes part with.
struct QueryFilter {
    LayerMask mask = LayerMask::Everything();
    bool hitTriggers = false;
    const Collider* exclude = nullptr;  // e.g. the controller that sweeps itself
    bool Accepts(const Collider* c) const;
};

}  // namespace engine
