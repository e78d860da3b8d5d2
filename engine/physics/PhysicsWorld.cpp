#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// A contact is an overlap once the shapes touch; Bullet also reports points just apart.
constexpr btScalar TOUCH_TOLERANCE = 1e-4f;

bool SameObject(const Collider* a, const Collider* b) { return a->gameObject() == b->gameObject(); }

// Collects every accepted collider whose shape overlaps the query object, once each.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    QueryFilter filter;
    std::vector<Collider*>& found;
    btVector3 firstPoint{0, 0, 0};

    OverlapCollector(const btCollisionObject* s, QueryFilter f, std::vector<Collider*>& out)
        : self(s), filter(f), found(out) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && filter.Accepts(ColliderOf(object));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > TOUCH_TOLERANCE) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = ColliderOf(other);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    QueryFilter filter;
    ClosestRay(const btVector3& from, const btVector3& to, QueryFilter f)
        : ClosestRayResultCallback(from, to), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
};

// Every collider the swept shape meets, each with its first contact. The closest fraction stays 1
// so that Bullet reports hits behind the nearest one too.
struct AllSweepHits : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    std::vector<RaycastHit>& hits;
    std::vector<float>& fractions;
    AllSweepHits(QueryFilter f, std::vector<RaycastHit>& h, std::vector<float>& fr) : filter(f), hits(h), fractions(fr) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_hitCollisionObject);
        if (!c) return 1;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i].collider == c) {
                if (r.m_hitFraction < fractions[i]) {
                    fractions[i] = r.m_hitFraction;
                    hits[i].point = FromBt(r.m_hitPointLocal);
                    hits[i].normal = FromBt(n).Normalized();
                }
                return 1;
            }
        RaycastHit hit;
        hit.collider = c;
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = FromBt(n).Normalized();
        hits.push_back(hit);
        fractions.push_back(r.m_hitFraction);
        return 1;
    }
};

float QueryLength(float maxDistance) { return std::min(maxDistance, Physics::MAX_QUERY_DISTANCE); }

btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

bool ById(const Collider* a, const Collider* b) { return a->InstanceId().index < b->InstanceId().index; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(scene), _impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : _colliders) {
        if (c->_body && c->_body->inBroadphase) _impl->world.removeCollisionObject(&c->_body->object);
        if (c->_body) c->_body->inBroadphase = false;
        c->_world = nullptr;
    }
}

// Membership ---------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c._world == this) return;
    c._world = this;
    _colliders.push_back(&c);
    SyncOne(c);
}

void PhysicsWorld::Remove(Collider& c) {
    if (c._world != this) return;
    std::erase(_colliders, &c);
    if (c._body && c._body->inBroadphase) {
        _impl->world.removeCollisionObject(&c._body->object);
        c._body->inBroadphase = false;
    }
    c._world = nullptr;
}

// Following the Transforms ---------------------------------------------------------------------------

void PhysicsWorld::SyncOne(Collider& c) {
    ColliderBody& body = *c._body;
    Transform* t = c.transform();
    Vector3 scale = t->LossyScale();
    ShapeKey key;
    c.DescribeShape(key, scale);
    if (!body.built || !(key == body.key)) {
        if (body.inBroadphase) {
            _impl->world.removeCollisionObject(&body.object);
            body.inBroadphase = false;
        }
        body.ResetShape();
        c.BuildShape(body, scale);
        body.object.setCollisionShape(body.shape.get());
        body.key = key;
        body.built = true;
    }
    if (!body.shape) return;
    Vector3 position = t->Position();
    Quaternion rotation = t->Rotation();
    Vector3 offset = Vector3::Scale(c.LocalCenter(), scale);
    bool moved = !(position == body.lastPosition) || !(rotation == body.lastRotation) || !(offset == body.shapeOffset);
    if (!moved && body.inBroadphase) return;
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.shapeOffset = offset;
    body.object.setWorldTransform(
        Pose(position + rotation * offset, c.KeepsUpright() ? Quaternion::Identity() : rotation));
    if (!body.inBroadphase) {
        _impl->world.addCollisionObject(&body.object);
        body.inBroadphase = true;
    } else {
        _impl->world.updateSingleAabb(&body.object);
    }
}

void PhysicsWorld::SyncTransforms() {
    for (size_t i = 0; i < _colliders.size(); ++i) SyncOne(*_colliders[i]);
    _syncedFrame = Time::frameCount();
}

void PhysicsWorld::SyncIfStale() {
    if (_syncedFrame != Time::frameCount()) SyncTransforms();
}

// Fixed step ---------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float) {
    SyncTransforms();
    DeliverTriggerStays();
}

void PhysicsWorld::DeliverTriggerStays() {
    // Pairs are gathered first: the hooks may enable, disable or destroy colliders.
    _stayPairs.clear();
    QueryFilter filter;
    filter.hitTriggers = true;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider* trigger = _colliders[i];
        if (!trigger->isTrigger || !trigger->_body->inBroadphase) continue;
        _found.clear();
        filter.exclude = trigger;
        OverlapCollector collect(&trigger->_body->object, filter, _found);
        _impl->world.contactTest(&trigger->_body->object, collect);
        std::sort(_found.begin(), _found.end(), ById);
        for (Collider* other : _found) {
            if (SameObject(trigger, other)) continue;
            // Two triggers overlapping make one pair, taken from the one with the lower id.
            if (other->isTrigger && !ById(trigger, other)) continue;
            _stayPairs.emplace_back(trigger, other);
        }
    }
    for (auto& [a, b] : _stayPairs) {
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        a->gameObject()->SendTriggerStay(*b.Get());
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        b->gameObject()->SendTriggerStay(*a.Get());
    }
}

// Queries ------------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                           bool hitTriggers) {
    SyncIfStale();
    hit = RaycastHit{};
    Vector3 dir = direction.Normalized();
    float length = QueryLength(maxDistance);
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    ClosestRay ray(from, to, QueryFilter{mask, hitTriggers, nullptr});
    _impl->world.rayTest(from, to, ray);
    if (!ray.hasHit()) return false;
    hit.point = FromBt(ray.m_hitPointWorld);
    hit.normal = FromBt(ray.m_hitNormalWorld).Normalized();
    hit.distance = float(ray.m_closestHitFraction) * length;
    hit.collider = ColliderOf(ray.m_collisionObject);
    return hit.collider != nullptr;
}

void PhysicsWorld::OverlapSphere(Vector3 position, float radius, std::vector<Collider*>& out, LayerMask mask,
                                 bool hitTriggers) {
    SyncIfStale();
    out.clear();
    if (!(radius > 0)) return;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(Pose(position, Quaternion::Identity()));
    OverlapCollector collect(&probe, QueryFilter{mask, hitTriggers, nullptr}, out);
    _impl->world.contactTest(&probe, collect);
    std::sort(out.begin(), out.end(), ById);
}

bool PhysicsWorld::CheckSphere(Vector3 position, float radius, LayerMask mask, bool hitTriggers) {
    OverlapSphere(position, radius, _found, mask, hitTriggers);
    return !_found.empty();
}

void PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, std::vector<RaycastHit>& out,
                              Quaternion orientation, float maxDistance, LayerMask mask, bool hitTriggers) {
    SyncIfStale();
    out.clear();
    Vector3 h{std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    float smallest = std::min({h.x, h.y, h.z});
    if (!(smallest > 0)) return;
    btBoxShape box(ToBt(h));
    box.setMargin(std::min(0.04f, smallest * 0.5f));
    QueryFilter filter{mask, hitTriggers, nullptr};
    Vector3 dir = direction.Normalized();

    // 1. What the box overlaps where it starts: distance 0.
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(Pose(center, orientation));
    _found.clear();
    OverlapCollector collect(&probe, filter, _found);
    _impl->world.contactTest(&probe, collect);
    std::sort(_found.begin(), _found.end(), ById);
    for (Collider* c : _found) {
        RaycastHit hit;
        hit.collider = c;
        hit.point = center;
        hit.normal = -dir;
        out.push_back(hit);
    }

    // 2. What the sweep meets further on, each at its first contact.
    float length = QueryLength(maxDistance);
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return;
    std::vector<RaycastHit> swept;
    std::vector<float> fractions;
    AllSweepHits sweep(filter, swept, fractions);
    _impl->world.convexSweepTest(&box, Pose(center, orientation), Pose(center + dir * length, orientation), sweep);
    for (size_t i = 0; i < swept.size(); ++i) {
        bool atStart = std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == swept[i].collider; });
        if (atStart) continue;
        swept[i].distance = fractions[i] * length;
        out.push_back(swept[i]);
    }
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace engine
