// Engine-internal: the Bullet side of the physics module, shared by its .cpp files only.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }

// What a collider's shape is made from; a change means the shape must be rebuilt.
struct ShapeKey {
    int kind = 0;                // which collider class described it
    float values[8] = {};        // its dimensions at the world scale
    const void* data = nullptr;  // shared height or triangle data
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
    bool followsBody = false;  // its object has a Rigidbody: it answers queries but makes no contacts
    Vector3 lastPosition{1e30f, 0, 0};
    Quaternion lastRotation;
    Vector3 shapeOffset;  // world-scaled local offset of the shape's centre

    void ResetShape() {
        shape.reset();
        innerShape.reset();
        meshInterface.reset();
    }
};

// The Bullet side of a Rigidbody: its own copy of the collider's shape (the collider may rebuild
// its own at any time) and the moving body.
struct RigidbodyState {
    ColliderBody shapeHolder;  // only the shape members are used
    std::unique_ptr<btRigidBody> body;
    Collider* collider = nullptr;  // whose shape it carries, while built
    ShapeKey key;
    Vector3 offset;                     // world-scaled offset of the shape's centre from the origin
    Vector3 lastPosition{1e30f, 0, 0};  // the pose last written to the Transform
    Quaternion lastRotation;
    Vector3 pendingVelocity;
    bool hasPendingVelocity = false;
};

// Static colliders make contacts with bodies only (never with each other); a collider that
// follows a body or is a trigger makes none. Queries do their own filtering and see them all.
struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Impl() {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
    }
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
