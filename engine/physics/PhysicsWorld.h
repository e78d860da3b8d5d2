// The physics world of one scene (a SceneSystem: `scene.System<PhysicsWorld>()`), backed by Bullet.
// It holds the scene's enabled colliders, keeps them where their Transforms are, answers the
// queries behind `Physics`, and every fixed step delivers OnTriggerStay for each collider inside a
// trigger to the components of both objects.
//
// Transforms are read into the world at the start of every fixed step and before the first query
// of each frame; a caller that moves colliders and queries within the same frame calls
// `SyncTransforms()` in between. A character controller's own moves are seen at once.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);  // as every scene system is made; the world needs nothing of it
    ~PhysicsWorld() override;

    // Frame loop -----------------------------------------------------------------------------------
    void FixedStep(float dtSeconds) override;  // sync, then the trigger stays
    void SyncTransforms();

    // Queries (see Physics.h for their meaning) ----------------------------------------------------
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 bool hitTriggers);
    bool CheckSphere(Vector3 position, float radius, LayerMask mask, bool hitTriggers);
    void OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& out, LayerMask mask, bool hitTriggers);
    void BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, std::vector<RaycastHit>& out,
                    Quaternion orientation, float maxDistance, LayerMask mask, bool hitTriggers);

    size_t ColliderCount() const { return _colliders.size(); }
    size_t BodyCount() const { return _bodies.size(); }

    // Dynamic bodies fall along this, units per second squared.
    Vector3 gravity() const { return _gravity; }
    void SetGravity(Vector3 g);

    // Engine-internal --------------------------------------------------------------------------------
    struct Impl;
    Impl& impl() { return *_impl; }
    void Add(Collider& collider);      // from Collider::OnEnable
    void Remove(Collider& collider);   // from Collider::OnDisable
    void SyncOne(Collider& collider);  // places (and if needed rebuilds) one collider now
    void SyncIfStale();                // SyncTransforms once per frame
    void Add(Rigidbody& body);         // from Rigidbody::OnEnable
    void Remove(Rigidbody& body);      // from Rigidbody::OnDisable

private:
    void DeliverTriggerStays();
    void StepBodies(float dtSeconds);
    bool BuildBody(Rigidbody& body);
    void RemoveFromWorld(Rigidbody& body);

    std::unique_ptr<Impl> _impl;
    std::vector<Collider*> _colliders;  // enabled colliders in the order they were enabled
    std::vector<Rigidbody*> _bodies;    // enabled rigid bodies in the order they were enabled
    Vector3 _gravity{0, -9.81f, 0};
    int64_t _syncedFrame = -1;                                        // frame count of the last full sync
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> _stayPairs;  // reused each step
    std::vector<Collider*> _found;                                    // reused by queries
};

}  // namespace engine
