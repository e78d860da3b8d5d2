// A first-in first-out store of inactive copies of one template object (enemies, hit effects,
// trap sparks), reused instead of created and destroyed. The pool only keeps references: taking,
// activating and placing an object, and deactivating it before pushing it back, is the caller's job.
// `T` is GameObject or a component type. Queued objects are held by Ref, and one destroyed since it
// was pushed (with its scene, say: the owners keep their pools in statics that outlast the scene)
// has left the queue: it is neither counted nor handed out, so a pool never gives out an object of
// an earlier scene, nor none while it still has a template to copy.
#pragma once

#include <deque>
#include <type_traits>

#include "game/core/Engine.h"

namespace game {

template <class T>
class Pool {
public:
    Pool() = default;
    // Stores the template and queues `count` inactive copies of it at once.
    Pool(T* templateObject, int count);

    int Count() const;  // live queued objects
    // The oldest queued object, unchanged; when empty, a new inactive copy of the template (none
    // without a template). The forms with a parent or a position apply only to a new copy.
    T* Pop();
    T* Pop(Transform* parent);
    T* Pop(Vector3 position);
    void Push(T* item) { _queue.push_back(Ref<T>(item)); }  // no duplicate or origin check
    void Clear() { _queue.clear(); }
    // The template copies are made from; none once it has gone (with an earlier scene).
    T* Template() const { return _template.Get(); }

private:
    T* TakeQueued();
    static T* Deactivated(T* copy);

    std::deque<Ref<T>> _queue;  // oldest first, unbounded
    Ref<T> _template;           // may be none
};

// -------------------------------------------------------------------------------------------------

template <class T>
Pool<T>::Pool(T* templateObject, int count) : _template(templateObject) {
    if (!templateObject) return;
    for (int i = 0; i < count; ++i)
        if (T* copy = Deactivated(Instantiate(*templateObject))) _queue.push_back(Ref<T>(copy));
}

template <class T>
T* Pool<T>::Deactivated(T* copy) {
    if (!copy) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) copy->SetActive(false);
    else copy->gameObject()->SetActive(false);
    return copy;
}

template <class T>
int Pool<T>::Count() const {
    int live = 0;
    for (const Ref<T>& r : _queue) live += r.Get() != nullptr;
    return live;
}

// The oldest live queued object, dropping the destroyed ones before it; none when none is left.
template <class T>
T* Pool<T>::TakeQueued() {
    while (!_queue.empty()) {
        T* item = _queue.front().Get();
        _queue.pop_front();
        if (item) return item;
    }
    return nullptr;
}

template <class T>
T* Pool<T>::Pop() {
    if (T* queued = TakeQueued()) return queued;
    T* t = _template.Get();
    return t ? Deactivated(Instantiate(*t)) : nullptr;
}

template <class T>
T* Pool<T>::Pop(Transform* parent) {
    if (T* queued = TakeQueued()) return queued;
    T* t = _template.Get();
    return t ? Deactivated(Instantiate(*t, parent)) : nullptr;
}

template <class T>
T* Pool<T>::Pop(Vector3 position) {
    if (T* queued = TakeQueued()) return queued;
    T* t = _template.Get();
    return t ? Deactivated(Instantiate(*t, position, Quaternion::Identity())) : nullptr;
}

}  // namespace game
