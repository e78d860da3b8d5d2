// Placement of a GameObject: local position, rotation and scale relative to its parent, and the
// parent-child links of the hierarchy. Children are kept in sibling order; a parent owns its
// children (destroying it destroys them).
//
// World values are composed from the parents' and kept until the transform or one above it changes:
// a change marks the transform and everything below it stale (a stale transform's children are
// always stale too, so the marking stops at the first one already stale), and the next read composes
// again up the chain, with the same arithmetic as composing on every read. Scene objects live on the
// main thread, and so does this cache.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform final : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    Transform(const Transform& other);  // copies local placement; links are rebuilt by the cloner

    // Local placement ------------------------------------------------------------------------------
    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 p) {
        _localPosition = p;
        Changed();
    }
    void SetLocalRotation(Quaternion q) {
        _localRotation = q.Normalized();
        Changed();
    }
    void SetLocalScale(Vector3 s) {
        _localScale = s;
        Changed();
    }
    void SetLocalEulerAngles(Vector3 degrees) {
        _localRotation = Quaternion::Euler(degrees);
        Changed();
    }

    // World placement ------------------------------------------------------------------------------
    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;  // product of the scales up the hierarchy (no skew)
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 world, Quaternion rotation);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(Rotation()) * world; }
    Matrix4x4 LocalToWorldMatrix() const;

    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }
    // Rotates about the local axes by Euler degrees (applied after the current rotation).
    void Rotate(Vector3 eulerDegrees) {
        _localRotation = (_localRotation * Quaternion::Euler(eulerDegrees)).Normalized();
        Changed();
    }
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // Hierarchy ------------------------------------------------------------------------------------
    Transform* parent() const { return _parent.Get(); }
    // With `worldPositionStays` the world placement is kept; otherwise the local values are.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view childName) const;  // direct children only
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // Depth-first, parent before children, in sibling order; `visit` returns false to skip below.
    void VisitDepthFirst(const std::function<bool(Transform&)>& visit);

private:
    friend class Scene;
    friend class GameObject;
    friend GameObject* InstantiateObject(const GameObject&, Transform*, const Vector3*, const Quaternion*);
    std::vector<Transform*>& SiblingList();  // parent's children, or the scene's roots
    void Changed();                          // local placement or parent changed: this and below are stale
    const Transform& World() const;          // this, its world values composed if stale

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::One();
    Ref<Transform> _parent;
    std::vector<Transform*> _children;  // owned through their GameObjects; valid while linked
    // World placement as last composed; valid while not stale.
    mutable Vector3 _worldPosition;
    mutable Quaternion _worldRotation;
    mutable Vector3 _worldScale;
    mutable bool _worldStale = true;
};

namespace detail {
// Off: every world read composes up the chain anew, as before the cache (for comparisons; the
// staleness marks are kept either way). On by default.
void SetTransformCache(bool on);
}  // namespace detail

}  // namespace engine
