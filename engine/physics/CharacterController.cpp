// Collide-and-slide with Bullet convex sweeps, in three phases per Move:
//   1. up: the upward part of the move, plus `stepOffset` when there is sideways motion;
//   2. sideways: slide along what is met (steep surfaces count as walls and are not climbed);
//   3. down: the downward part of the move plus the step taken in phase 1, landing on what is below.
// A step that lands on ground steeper than `slopeLimit` is undone and the move is made without it,
// so steep slopes cannot be climbed a step at a time. Every stop keeps `skinWidth` of clearance.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr int MAX_SLIDES = 4;              // planes a sideways move may slide along
constexpr int MAX_RECOVERY_STEPS = 4;      // push-outs when the capsule starts inside something
constexpr float MIN_MOTION = 1e-5f;        // units; shorter motions are not swept
constexpr float PENETRATION_SLOP = 1e-3f;  // units of overlap tolerated without a push-out

// The closest hit facing the motion; contacts the capsule is already leaving are ignored.
struct FacingSweep : btCollisionWorld::ConvexResultCallback {
    QueryFilter filter;
    btVector3 motion;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* hitObject = nullptr;

    FacingSweep(QueryFilter f, btVector3 m) : filter(f), motion(m) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter.Accepts(ColliderOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(motion) >= 0) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        normal = n.normalized();
        hitObject = r.m_hitCollisionObject;
        return r.m_hitFraction;
    }
};

// The deepest overlap of the capsule with anything that blocks it.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    QueryFilter filter;
    btScalar depth = 0;  // most negative distance seen
    btVector3 push{0, 0, 0};

    DeepestContact(const btCollisionObject* s, QueryFilter f) : self(s), filter(f) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && filter.Accepts(ColliderOf(o));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            // The normal points from B towards A; the capsule moves out of the other shape.
            push = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        }
        return 0;
    }
};

}  // namespace

struct CharacterController::SweepResult {
    float distance = 0;  // units travelled before contact, clearance not yet taken off
    Vector3 normal;
};

bool CharacterController::Walkable(Vector3 normal) const {
    return normal.y >= std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * Mathf::DEG2RAD) - 1e-4f;
}

bool CharacterController::Sweep(Vector3 from, Vector3 motion, SweepResult& result) const {
    float length = motion.Magnitude();
    if (length < MIN_MOTION || !body() || !body()->shape) return false;
    auto* capsule = static_cast<const btConvexShape*>(body()->shape.get());
    FacingSweep sweep(QueryFilter{collisionMask, false, this}, ToBt(motion));
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + motion));
    world()->impl().world.convexSweepTest(capsule, a, b, sweep);
    if (!sweep.hitObject) return false;
    result.distance = float(sweep.m_closestHitFraction) * length;
    result.normal = FromBt(sweep.normal);
    return true;
}

bool CharacterController::Advance(Vector3& centre, Vector3& motion, SweepResult& hit) const {
    if (!Sweep(centre, motion, hit)) {
        centre += motion;
        motion = {};
        return false;
    }
    // Stop the skin width short of the contact; what is left of the motion is the caller's to redirect.
    float length = motion.Magnitude();
    float travel = std::max(0.0f, hit.distance - skinWidth);
    centre += motion * (travel / length);
    motion = motion * (1 - travel / length);
    return true;
}

Vector3 CharacterController::Rise(Vector3 centre, float distance) {
    if (distance <= 0) return centre;
    SweepResult hit;
    Vector3 motion = Vector3::Up() * distance;
    if (Advance(centre, motion, hit)) _flags |= Above;
    return centre;
}

Vector3 CharacterController::SlideSideways(Vector3 centre, Vector3 motion) {
    Vector3 wanted = motion;
    for (int i = 0; i < MAX_SLIDES && motion.Magnitude() >= MIN_MOTION; ++i) {
        SweepResult hit;
        if (!Advance(centre, motion, hit)) return centre;
        Vector3 n = hit.normal;
        if (!Walkable(n)) {
            _flags |= n.y < -0.5f ? Above : Sides;
            // A wall: slide along it without being lifted by its slant.
            Vector3 flat{n.x, 0, n.z};
            if (flat.SqrMagnitude() > 1e-8f) n = flat.Normalized();
        }
        motion = Vector3::ProjectOnPlane(motion, n);
        if (Vector3::Dot(motion, wanted) <= 0) break;  // never bounce back against the request
    }
    return centre;
}

Vector3 CharacterController::SlideDown(Vector3 centre, float distance, bool& onSteep) {
    onSteep = false;
    Vector3 motion = Vector3::Down() * distance;
    for (int i = 0; i < MAX_SLIDES && motion.Magnitude() >= MIN_MOTION; ++i) {
        SweepResult hit;
        if (!Advance(centre, motion, hit)) return centre;
        if (Walkable(hit.normal)) {
            _flags |= Below;
            return centre;
        }
        // Too steep to stand on: slide down along it.
        onSteep = true;
        _flags |= Sides;
        motion = Vector3::ProjectOnPlane(motion, hit.normal);
        if (motion.y >= 0) break;
    }
    return centre;
}

Vector3 CharacterController::RecoverFromPenetration(Vector3 centre) {
    btCollisionObject& object = body()->object;
    for (int i = 0; i < MAX_RECOVERY_STEPS; ++i) {
        object.getWorldTransform().setOrigin(ToBt(centre));
        world()->impl().world.updateSingleAabb(&object);
        DeepestContact deepest(&object, QueryFilter{collisionMask, false, this});
        world()->impl().world.contactTest(&object, deepest);
        if (deepest.depth > -PENETRATION_SLOP) break;
        centre += FromBt(deepest.push).Normalized() * float(-deepest.depth + skinWidth * 0.5f);
    }
    return centre;
}

int CharacterController::Move(Vector3 delta) {
    if (!world() || !body() || !body()->shape) {
        Log::Warning("CharacterController::Move on '" + gameObject()->name + "': the controller is not active");
        return None;
    }
    world()->SyncIfStale();
    world()->SyncOne(*this);
    _flags = None;
    Transform* t = transform();
    Vector3 startPosition = t->Position();
    Vector3 offset = startPosition - FromBt(body()->object.getWorldTransform().getOrigin());
    Vector3 start = RecoverFromPenetration(startPosition - offset);

    Vector3 sideways{delta.x, 0, delta.z};
    float up = std::max(delta.y, 0.0f), down = std::max(-delta.y, 0.0f);
    float step = sideways.Magnitude() >= MIN_MOTION ? std::max(stepOffset, 0.0f) : 0.0f;

    Vector3 risen = Rise(start, up + step);
    float stepTaken = std::clamp(risen.y - start.y - up, 0.0f, step);
    int flagsBeforeSide = _flags;
    bool onSteep = false;
    Vector3 end = SlideDown(SlideSideways(risen, sideways), stepTaken + down, onSteep);
    if (onSteep && stepTaken > 0) {
        // The step lifted us onto ground too steep to stand on: make the move without it.
        _flags = flagsBeforeSide & ~Above;
        end = SlideDown(SlideSideways(Rise(start, up), sideways), down, onSteep);
    }

    t->SetPosition(end + offset);
    world()->SyncOne(*this);
    float dt = Time::deltaTime();
    _velocity = dt > 0 ? (t->Position() - startPosition) / dt : Vector3{};
    return _flags;
}

}  // namespace engine
