// Ref<T>: a checked handle to a scene object or component. It reads empty (nullptr) once its target
// has been destroyed, so fields may refer to other objects without owning them. Copies made while
// `Instantiate` runs point at the copy of their target when the target was copied too.
#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/log/Log.h"
#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _id(target ? static_cast<const Object*>(target)->InstanceId() : ObjectId{}) {}
    Ref(T& target) : _id(static_cast<const Object&>(target).InstanceId()) {}
    Ref(const Ref& other) : _id(CloneContext::Active() ? CloneContext::Map(other._id) : other._id) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref& operator=(const Ref& other) = default;

    // The target, or nullptr once it is destroyed (or if there never was one).
    T* Get() const { return static_cast<T*>(ObjectRegistry::Lookup(_id)); }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        ENGINE_ASSERT(p && "Ref dereferenced after its target was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }

    ObjectId Id() const { return _id; }
    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { _id = {}; }

private:
    ObjectId _id;
};

// Ref<Base> → Ref<Derived> when the target is one.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    return Ref<To>(dynamic_cast<To*>(from.Get()));
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<uint64_t>()((uint64_t(r.Id().index) << 32) | r.Id().generation);
    }
};
