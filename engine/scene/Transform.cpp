/*
 * Converts between local and world placement and maintains the parent and sibling links. Local
 * values are the stored truth: world setters convert into the parent's space, write the local
 * value and call Changed, and world reads go through World, which recomposes stale values from the
 * parent down. With the cache switched off, reads recurse through the parents instead. Transforms
 * without a parent are linked in their scene's root list, so sibling operations treat both cases
 * alike.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

// The copy starts with no parent, no children and a stale world placement, so its first cached
// world read composes from the copied local values.
Transform::Transform(const Transform& other)
    : Component(other),
      _localPosition(other._localPosition),
      _localRotation(other._localRotation),
      _localScale(other._localScale) {}

namespace {
bool cacheOn = true;
}  // namespace

void detail::SetTransformCache(bool on) { cacheOn = on; }

void Transform::Changed() {
    if (_worldStale) return;  // so is everything below
    _worldStale = true;
    for (Transform* c : _children) c->Changed();
}

// Brings the ancestors up to date before itself, so a fresh transform does not end up below a
// stale one; Changed relies on this when it stops early.
const Transform& Transform::World() const {
    if (!_worldStale) return *this;
    if (const Transform* p = parent()) {
        const Transform& w = p->World();
        // With an unrotated parent at x = 10 and scale 2, a local x of 1 gives 10 + 2 * 1 = 12.
        _worldPosition = w._worldPosition + w._worldRotation * Vector3::Scale(w._worldScale, _localPosition);
        _worldRotation = (w._worldRotation * _localRotation).Normalized();
        _worldScale = Vector3::Scale(w._worldScale, _localScale);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldStale = false;
    return *this;
}

Vector3 Transform::Position() const {
    if (cacheOn) return World()._worldPosition;
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
    if (cacheOn) return World()._worldRotation;
    Transform* p = parent();
    return p ? (p->Rotation() * _localRotation).Normalized() : _localRotation;
}

Vector3 Transform::LossyScale() const {
    if (cacheOn) return World()._worldScale;
    Transform* p = parent();
    return p ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse order: translation, then rotation, then scale. An axis scaled
// to 0 cannot be inverted and yields 0 instead of infinity or NaN.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 s = LossyScale();
    Vector3 v = Quaternion::Inverse(Rotation()) * (world - Position());
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Matrix4x4 Transform::LocalToWorldMatrix() const { return Matrix4x4::TRS(Position(), Rotation(), LossyScale()); }

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    _localRotation = (p ? Quaternion::Inverse(p->Rotation()) * world : world).Normalized();
    Changed();
}

void Transform::SetPositionAndRotation(Vector3 world, Quaternion rotation) {
    SetPosition(world);
    SetRotation(rotation);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 d = worldTarget - Position();
    // A target within about a millionth of a unit gives no usable direction, so the current
    // rotation stays.
    if (d.SqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

std::vector<Transform*>& Transform::SiblingList() {
    Transform* p = parent();
    return p ? p->_children : gameObject()->scene()->_roots;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent()) return;
    // A cycle would make the parent walks in root() and IsChildOf() endless. IsChildOf also counts
    // the transform itself, so parenting to itself is refused too.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '" + gameObject()->name + "' cannot become a child of its own descendant '" +
                   newParent->gameObject()->name + "'");
        return;
    }
    if (newParent && newParent->gameObject()->scene() != gameObject()->scene()) {
        Log::Error("SetParent: '" + gameObject()->name + "' and its new parent belong to different scenes");
        return;
    }
    // World values must be read before the link changes, because afterwards they would be composed
    // from the new parent.
    Vector3 wp = Position(), ws = LossyScale();
    Quaternion wr = Rotation();

    auto& oldList = SiblingList();
    oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    _parent = Ref<Transform>(newParent);
    // SiblingList depends on _parent, so this second call returns the new list; the transform
    // becomes its last entry.
    SiblingList().push_back(this);
    Changed();

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Dividing by the parent's world scale keeps the product: a world scale of 2 under a
        // parent of 4 becomes a local 0.5. A zero parent axis gives 0.
        Vector3 ps = newParent ? newParent->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        _localScale = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        Changed();
    }
    gameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::GetChild(int index) const {
    ENGINE_REQUIRE_INDEX(index, _children.size(), "GetChild on '" + gameObject()->name + "'", nullptr);
    return _children[size_t(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : _children)
        if (c->gameObject()->name == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    auto it = std::find(list.begin(), list.end(), this);
    return int(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // The size is taken after the removal, so the upper bound means last: among three siblings, 1
    // << 30 clamps to 2.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::VisitDepthFirst(const std::function<bool(Transform&)>& visit) {
    if (!visit(*this)) return;
    // Indexing and rereading the size tolerate a visit that appends children, which are then
    // visited as well; iterators could be invalidated by the growth.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->VisitDepthFirst(visit);
}

}  // namespace engine
