// Physics queries against the current scene's world (Scene::Current(), else the active scene).
// Directions need not be unit length; a zero direction meets nothing. Distances are in units and an
// infinite maximum is capped at MAX_QUERY_DISTANCE. Triggers are met only when
// `queriesHitTriggers` is set. Without a world (no collider ever enabled) nothing is met.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr float INFINITY_DISTANCE = std::numeric_limits<float>::infinity();
    static constexpr float MAX_QUERY_DISTANCE = 10000;  // units; longer queries are cut here
    // Every layer but IGNORE_RAYCAST_LAYER.
    static constexpr LayerMask DEFAULT_RAYCAST_LAYERS = ~LayerMask::Layer(LayerMask::IGNORE_RAYCAST_LAYER);
    static inline bool queriesHitTriggers = false;

    // The nearest collider along the ray within `maxDistance`, on a layer in `mask`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = INFINITY_DISTANCE,
                        LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITY_DISTANCE,
                        LayerMask mask = DEFAULT_RAYCAST_LAYERS) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, mask);
    }
    // Whether any collider on a layer in `mask` overlaps the sphere.
    static bool CheckSphere(Vector3 position, float radius, LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // Every collider overlapping the sphere, in the order the world holds them; `out` is replaced.
    static void OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& out,
                              LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // Every collider the box meets when swept from `center` along `direction`, each once at its
    // first contact; colliders overlapping the box at the start come with distance 0. Nearest first.
    static std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                              Quaternion orientation = Quaternion::Identity(),
                                              float maxDistance = INFINITY_DISTANCE,
                                              LayerMask mask = DEFAULT_RAYCAST_LAYERS);
    // Reads every collider's Transform into its world now.
    static void SyncTransforms();
};

}  // namespace engine
