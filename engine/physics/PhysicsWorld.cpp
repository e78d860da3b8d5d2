/*
 * Mirrors enabled colliders and rigid bodies into a Bullet world, steps the bodies, and answers
 * ray, overlap and box-sweep queries from that world. A fixed step syncs colliders from their
 * Transforms, moves the bodies and writes their poses back, then reports trigger overlaps at the
 * new poses. A collider with a body has two Bullet objects: its own, which serves queries and
 * triggers, and the moving one with a separate shape. Queries filter through QueryFilter instead
 * of Bullet's groups and masks.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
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

    // Replaces the base test of group and mask, so colliders whose mask is 0 (triggers, body
    // followers) are still found.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return object != self && filter.Accepts(ColliderOf(object));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // Negative distances are penetration. A point 0.00005 apart still counts as touching, one
        // 0.01 apart does not.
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
    AllSweepHits(QueryFilter f, std::vector<RaycastHit>& h, std::vector<float>& fr)
        : filter(f), hits(h), fractions(fr) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = ColliderOf(r.m_hitCollisionObject);
        if (!c) return 1;
        // Bullet gives some normals in the hit object's own space; those are turned by its
        // rotation into world space.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        for (size_t i = 0; i < hits.size(); ++i)
            if (hits[i].collider == c) {
                // A shape made of many triangles can report more than once: after 0.6, a hit at
                // 0.4 replaces point and normal, while 0.8 is ignored.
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

// Caps an infinite distance so the end point stays finite. A NaN passes through and fails the
// callers' test for a length above 0.
float QueryLength(float maxDistance) { return std::min(maxDistance, Physics::MAX_QUERY_DISTANCE); }

btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

// Gives results an order that does not depend on Bullet's reporting or on addresses, and decides
// which of two overlapping triggers owns their pair.
bool ById(const Collider* a, const Collider* b) { return a->InstanceId().index < b->InstanceId().index; }

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) : _impl(std::make_unique<Impl>()) {}

// Components can outlive the world, so their back pointers are cleared and a later disable or
// destructor does not call into it. Remove is not used here because it would erase from the list
// being walked.
PhysicsWorld::~PhysicsWorld() {
    for (Rigidbody* b : _bodies) {
        RemoveFromWorld(*b);
        b->_world = nullptr;
    }
    for (Collider* c : _colliders) {
        if (c->_body && c->_body->inBroadphase) _impl->world.removeCollisionObject(&c->_body->object);
        // Left set, a later Add to another world would take the object for already inserted.
        if (c->_body) c->_body->inBroadphase = false;
        c->_world = nullptr;
    }
}

// Membership ---------------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& c) {
    if (c._world == this) return;
    c._world = this;
    _colliders.push_back(&c);
    // Placed at once, since a query later in this frame may not sync again.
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
        // The object leaves the world before its shape is destroyed, as Bullet keeps a raw pointer
        // to the shape and may hold pairs that use it.
        if (body.inBroadphase) {
            _impl->world.removeCollisionObject(&body.object);
            body.inBroadphase = false;
        }
        body.ResetShape();
        c.BuildShape(body, scale);
        body.object.setCollisionShape(body.shape.get());
        // Recorded even when no shape came out, so bad content is not built again until its key
        // changes.
        body.key = key;
        body.built = true;
    }
    if (!body.shape) return;
    // Contacts with bodies: statics only with bodies, triggers and body-followers with nothing.
    const bool contacts = !c.isTrigger && !body.followsBody;
    const int group = btBroadphaseProxy::StaticFilter;
    // All bits but the static one: -1 ^ 2 is -3. Another collider's group (2) fails against that
    // mask, while a body's group (1) passes.
    const int mask = contacts ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter) : 0;
    if (body.inBroadphase) {
        btBroadphaseProxy* proxy = body.object.getBroadphaseHandle();
        if (proxy->m_collisionFilterMask != mask) {
            proxy->m_collisionFilterMask = mask;
            _impl->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_impl->dispatcher);
        }
    }
    Vector3 position = t->Position();
    Quaternion rotation = t->Rotation();
    // Scaled before it is rotated: centre (0, 1, 0) at scale 2 gives (0, 2, 0), which a quarter
    // turn about Z lays along X.
    Vector3 offset = Vector3::Scale(c.LocalCenter(), scale);
    bool moved = !(position == body.lastPosition) || !(rotation == body.lastRotation) || !(offset == body.shapeOffset);
    if (!moved && body.inBroadphase) return;
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.shapeOffset = offset;
    // An upright shape ignores the rotation itself, yet its centre still swings round the object
    // with it.
    body.object.setWorldTransform(
        Pose(position + rotation * offset, c.KeepsUpright() ? Quaternion::Identity() : rotation));
    if (!body.inBroadphase) {
        _impl->world.addCollisionObject(&body.object, group, mask);
        body.inBroadphase = true;
    } else {
        // Queries search by bounding box and may run before the next step, so the box is refreshed
        // now.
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

void PhysicsWorld::FixedStep(float dtSeconds) {
    // Bodies must meet the other colliders where their Transforms are now, so the sync comes
    // first. Trigger stays come last and run even with no bodies or a zero step.
    SyncTransforms();
    if (!_bodies.empty() && dtSeconds > 0) StepBodies(dtSeconds);
    DeliverTriggerStays();
}

// Rigid bodies ------------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(Vector3 g) {
    _gravity = g;
    _impl->world.setGravity(ToBt(g));
    // Bullet's own setter passes over sleeping bodies, so this loop gives them the value too; it
    // does not wake them.
    for (Rigidbody* b : _bodies)
        if (b->_state->body && b->useGravity) b->_state->body->setGravity(ToBt(g));
}

// No Bullet body is made yet: the next step does that, so the collider may be enabled after the
// Rigidbody.
void PhysicsWorld::Add(Rigidbody& b) {
    if (b._world == this) return;
    b._world = this;
    _bodies.push_back(&b);
}

void PhysicsWorld::Remove(Rigidbody& b) {
    if (b._world != this) return;
    std::erase(_bodies, &b);
    RemoveFromWorld(b);
    b._world = nullptr;
}

// The order matters: out of the world, then the body, then the shape it points to. The velocity
// goes with the body, but a pending one stays in the state for the next build.
void PhysicsWorld::RemoveFromWorld(Rigidbody& b) {
    RigidbodyState& s = *b._state;
    if (s.body) {
        _impl->world.removeRigidBody(s.body.get());
        s.body.reset();
    }
    s.shapeHolder.ResetShape();
    if (s.collider && s.collider->_body) s.collider->_body->followsBody = false;
    s.collider = nullptr;
}

// Builds (or rebuilds after the collider changed) the Bullet body; false while there is nothing
// to simulate (no enabled collider with a shape on the object).
bool PhysicsWorld::BuildBody(Rigidbody& b) {
    RigidbodyState& s = *b._state;
    Collider* c = b.gameObject()->GetComponent<Collider>();
    if (c && c->_world != this) c = nullptr;
    Transform* t = b.transform();
    Vector3 scale = t->LossyScale();
    ShapeKey key;
    if (c) c->DescribeShape(key, scale);
    if (s.body && c == s.collider && key == s.key) return true;
    RemoveFromWorld(b);
    if (!c) return false;
    c->BuildShape(s.shapeHolder, scale);
    if (!s.shapeHolder.shape || s.shapeHolder.shape->isConcave()) {  // a mesh or height field cannot move
        s.shapeHolder.ResetShape();
        return false;
    }
    s.collider = c;
    s.key = key;
    s.offset = Vector3::Scale(c->LocalCenter(), scale);
    // Must be set before the sync below: it gives the collider's own object mask 0, without which
    // the new body would collide with it in the same place.
    c->_body->followsBody = true;
    SyncOne(*c);  // drops the collider's own contacts at once

    // Bullet takes mass 0 as immovable, so zero and negative values are raised to 0.001.
    btScalar mass = std::max(b.mass, 1e-3f);
    btVector3 inertia(0, 0, 0);
    s.shapeHolder.shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, s.shapeHolder.shape.get(), inertia);
    info.m_friction = 0.8f;
    info.m_restitution = 0.05f;
    s.body = std::make_unique<btRigidBody>(info);
    // A fast fall must not pass through thin ground in one step.
    btVector3 lo, hi;
    s.shapeHolder.shape->getAabb(btTransform::getIdentity(), lo, hi);
    btScalar smallest = std::min({hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()});
    // For a unit cube, moving more than 0.5 in a step triggers a sweep with a sphere of radius
    // 0.4, which fits inside the shape.
    s.body->setCcdMotionThreshold(smallest * 0.5f);
    s.body->setCcdSweptSphereRadius(smallest * 0.4f);
    s.lastPosition = Vector3{1e30f, 0, 0};  // placed from the Transform below
    _impl->world.addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    return true;
}

// Each body is first brought up to date from its component, then one Bullet step runs, then poses
// go back to the Transforms. A component without a usable collider is skipped and tried again next
// step.
void PhysicsWorld::StepBodies(float dt) {
    for (Rigidbody* b : _bodies) {
        if (!BuildBody(*b)) continue;
        RigidbodyState& s = *b->_state;
        btRigidBody& rb = *s.body;
        Transform* t = b->transform();
        Vector3 position = t->Position();
        Quaternion rotation = t->Rotation();
        // Compared with the pose read back after the last step, so a difference means someone else
        // moved it. A newly built body also lands here through its far-off lastPosition.
        if (!(position == s.lastPosition) || !(rotation == s.lastRotation)) {
            // Moved from outside: placed there at rest.
            rb.setWorldTransform(Pose(position + rotation * s.offset, rotation));
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.clearForces();
            rb.activate(true);
            s.lastPosition = position;
            s.lastRotation = rotation;
        }
        // Comes after the placing above, which zeroes the velocity: a teleport and a SetVelocity
        // before the same step both take effect.
        if (s.hasPendingVelocity) {
            rb.setLinearVelocity(ToBt(s.pendingVelocity));
            rb.activate(true);
            s.hasPendingVelocity = false;
        }
        // Bullet applies damping as a power of time: at drag 0.5 a speed of 10 falls to 5 in a
        // second, whatever the step length.
        rb.setDamping(std::clamp(b->drag, 0.0f, 1.0f), std::clamp(b->angularDrag, 0.0f, 1.0f));
        int flags = rb.getFlags();
        if (b->useGravity) {
            rb.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(ToBt(_gravity));
        } else {
            rb.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
            rb.setGravity(btVector3(0, 0, 0));
        }
    }
    // While every body sleeps nothing can move: the step (and its pass over the statics) is skipped.
    bool anyAwake = false;
    for (Rigidbody* b : _bodies)
        if (b->_state->body && b->_state->body->isActive()) anyAwake = true;
    if (!anyAwake) return;
    // The 0 turns off Bullet's own time accumulator, which would otherwise cut dt into ticks and
    // interpolate poses.
    _impl->world.stepSimulation(dt, 0);  // exactly one step of the fixed length
    for (Rigidbody* b : _bodies) {
        RigidbodyState& s = *b->_state;
        if (!s.body) continue;
        const btTransform& pose = s.body->getWorldTransform();
        const btQuaternion q = pose.getRotation();
        Quaternion rotation{float(q.x()), float(q.y()), float(q.z()), float(q.w())};
        // Undoes the offset used when placing: a shape centre at y 3 with offset (0, 1, 0) and no
        // rotation puts the Transform at y 2.
        Vector3 position = FromBt(pose.getOrigin()) - rotation * s.offset;
        Transform* t = b->transform();
        t->SetPositionAndRotation(position, rotation);
        // Read back instead of using the values just set: any rounding inside the Transform would
        // look like an outside move next step and stop the body.
        s.lastPosition = t->Position();
        s.lastRotation = t->Rotation();
        SyncOne(*s.collider);
    }
    _syncedFrame = Time::frameCount();
}

void PhysicsWorld::DeliverTriggerStays() {
    // Pairs are gathered first: the hooks may enable, disable or destroy colliders.
    _stayPairs.clear();
    QueryFilter filter;
    filter.hitTriggers = true;
    for (size_t i = 0; i < _colliders.size(); ++i) {
        Collider* trigger = _colliders[i];
        if (!trigger->isTrigger || !trigger->_body->inBroadphase) continue;
        // Shared scratch, which a hook's own query would overwrite; it is done with before the
        // first hook runs.
        _found.clear();
        filter.exclude = trigger;
        OverlapCollector collect(&trigger->_body->object, filter, _found);
        _impl->world.contactTest(&trigger->_body->object, collect);
        std::sort(_found.begin(), _found.end(), ById);
        for (Collider* other : _found) {
            if (SameObject(trigger, other)) continue;
            // Two triggers overlapping make one pair, taken from the one with the lower id.
            if (other->isTrigger && !ById(trigger, other)) continue;
            // Stored as Refs, which the loop below can test after a hook destroyed a collider; a
            // raw pointer would dangle.
            _stayPairs.emplace_back(trigger, other);
        }
    }
    for (auto& [a, b] : _stayPairs) {
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        a->gameObject()->SendTriggerStay(*b.Get());
        // Checked again because the first hook may have disabled or destroyed either one.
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
    // The fraction runs along the capped length: 0.25 of 40 is 10 units.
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
    // Bullet's usual margin of 0.04 would be too thick for a thin box: a half extent of 0.02 gets
    // 0.01.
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
    // Tested only now, so a box that does not move still reports its overlaps.
    if (dir.SqrMagnitude() == 0 || !(length > 0)) return;
    std::vector<RaycastHit> swept;
    std::vector<float> fractions;
    AllSweepHits sweep(filter, swept, fractions);
    _impl->world.convexSweepTest(&box, Pose(center, orientation), Pose(center + dir * length, orientation), sweep);
    for (size_t i = 0; i < swept.size(); ++i) {
        // A collider overlapped at the start can be met by the sweep again; the entry at distance
        // 0 is kept.
        bool atStart =
            std::any_of(out.begin(), out.end(), [&](const RaycastHit& o) { return o.collider == swept[i].collider; });
        if (atStart) continue;
        swept[i].distance = fractions[i] * length;
        out.push_back(swept[i]);
    }
    // Stable, so the start overlaps, all at 0, keep their id order ahead of the rest.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

}  // namespace engine
