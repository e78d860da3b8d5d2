/*
 * Forwards static physics queries to one scene's PhysicsWorld, adding the shared trigger setting
 * to each. The world is looked up again on every call, so nothing here holds a pointer that a
 * scene change could leave dangling. Where there is no world, a query returns false or an empty
 * list.
 */
#include "engine/physics/Physics.h"

#include "engine/app/App.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
const bool keptDefaults = App::KeepDefault(Physics::queriesHitTriggers);
}  // namespace

namespace {
PhysicsWorld* CurrentWorld() {
    // The current scene takes precedence over the active one. FindSystem, unlike the lookup in
    // Collider::OnEnable, may give null, so callers must test the result.
    Scene* scene = Scene::Current() ? Scene::Current() : App::ActiveScene();
    return scene ? scene->FindSystem<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask) {
    PhysicsWorld* world = CurrentWorld();
    // Without a world the test stops at `world`, and `hit` keeps whatever the caller had in it.
    return world && world->Raycast(origin, direction, hit, maxDistance, mask, queriesHitTriggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, LayerMask mask) {
    PhysicsWorld* world = CurrentWorld();
    return world && world->CheckSphere(position, radius, mask, queriesHitTriggers);
}

void Physics::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& out, LayerMask mask) {
    // Cleared before the lookup, so results from an earlier call don't survive when there is no
    // world.
    out.clear();
    if (PhysicsWorld* world = CurrentWorld()) world->OverlapSphere(position, radius, out, mask, queriesHitTriggers);
}

std::vector<RaycastHit> Physics::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                            Quaternion orientation, float maxDistance, LayerMask mask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = CurrentWorld())
        world->BoxCastAll(center, halfExtents, direction, hits, orientation, maxDistance, mask, queriesHitTriggers);
    return hits;
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* world = CurrentWorld()) world->SyncTransforms();
}

}  // namespace engine
