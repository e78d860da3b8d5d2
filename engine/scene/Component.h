// A component: behaviour attached to a GameObject. The engine calls its hooks:
//   Awake        once, when its object is first active (at scene load: for every component of the
//                scene before any Start)
//   OnEnable     each time it becomes enabled on an active object (after Awake)
//   Start        once, before its first Update, while enabled
//   FixedUpdate  every fixed step of 0.02 s game time
//   OnTriggerStay every fixed step for each collider inside a trigger on this object (or the other way)
//   Update       every frame;  LateUpdate after every Update and the sequences
//   OnGUI        every immediate-mode pass
//   OnDisable    when it stops being enabled and active;  OnDestroy when it is destroyed (if awoken)
// The object owns its components; other objects refer to them with Ref<T>.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;

class Component : public Object {
public:
    ~Component() override;

    // Owner ----------------------------------------------------------------------------------------
    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    Scene* scene() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // Enabling -------------------------------------------------------------------------------------
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Lookup on the owner --------------------------------------------------------------------------
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Timed sequences owned by this component ------------------------------------------------------
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);  // nothing happens for a finished or empty handle
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;

    // Copy for Instantiate; every component class provides it with ENGINE_COMPONENT(Class).
    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;

    bool HasStarted() const { return _started; }

protected:
    Component() = default;
    Component(const Component& other);  // copies configuration, not lifecycle state
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentHooks;
    template <class T>
    friend T* ComponentCast(Component* c);
    friend GameObject* InstantiateObject(const GameObject&, Transform*, const struct Vector3*,
                                         const struct Quaternion*);

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;  // OnEnable ran and OnDisable has not
    bool _destroyPending = false;
    uint32_t _classKey = 0;  // see ComponentCast; set when the component joins an object
};

// Declares the copy and type name of a component class; put it first in the class body.
#define ENGINE_COMPONENT(Class)                                        \
public:                                                                \
    std::unique_ptr<::engine::Component> Clone() const override {      \
        return std::unique_ptr<::engine::Component>(new Class(*this)); \
    }                                                                  \
    const char* TypeName() const override { return #Class; }           \
                                                                       \
private:

// Engine modules that dispatch hooks themselves (physics triggers, the immediate-mode pass).
class ComponentHooks {
public:
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void Gui(Component& c) { c.OnGUI(); }
};

// Type tests on components -------------------------------------------------------------------------
// ComponentCast<T>(c) answers exactly what dynamic_cast<T*>(c) does (derived classes match;
// ambiguous or private bases do not; interfaces that are not components, like the pointer
// handlers, are found beside the component part), without walking the class hierarchy each time.
// The answer depends only on the component's own class, so each class gets a small key when it joins
// an object, and a table per T keeps, per key, "not a T" or where the T part sits. The first test of
// a (class, T) pair asks dynamic_cast; every later one is a table read. Components without a key
// (never attached) and classes past the table's capacity are answered by dynamic_cast.
namespace detail {

inline constexpr uint32_t COMPONENT_CLASS_CAPACITY = 512;  // keys 1..511; 0: none
// A table entry: 0 not asked yet, 1 not a T, else CAST_OFFSET_BIAS + offset of the T part in bytes.
inline constexpr int32_t CAST_UNKNOWN = 0, CAST_NO = 1, CAST_OFFSET_BIAS = 1 << 30;

template <class T>
struct CastTable {
    // Relaxed: an entry only ever goes from 0 to the one value every thread would compute.
    static inline std::atomic<int32_t> entries[COMPONENT_CLASS_CAPACITY]{};
};

// Keys below this bound (less one) are answered from the tables. Benches set it to 0 to time the
// plain dynamic_cast walk on the same code paths.
inline uint32_t castKeyLimit = COMPONENT_CLASS_CAPACITY - 1;

uint32_t ComponentClassKey(const Component& c);  // the key of c's class, made on first sight
void SetComponentCastCache(bool on);

}  // namespace detail

template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const uint32_t key = c->_classKey;
        if (key - 1 >= detail::castKeyLimit) return dynamic_cast<U*>(c);  // no key (wraps), or past the table
        std::atomic<int32_t>& entry = detail::CastTable<U>::entries[key];
        int32_t e = entry.load(std::memory_order_relaxed);
        if (e == detail::CAST_UNKNOWN) {
            U* t = dynamic_cast<U*>(c);
            e = t ? detail::CAST_OFFSET_BIAS + int32_t(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c))
                  : detail::CAST_NO;
            entry.store(e, std::memory_order_relaxed);
        }
        if (e == detail::CAST_NO) return nullptr;
        if constexpr (std::is_convertible_v<U*, Component*>)
            return static_cast<U*>(c);  // c is the Component part of a U: the compiler knows the offset
        else return reinterpret_cast<U*>(reinterpret_cast<char*>(c) + (e - detail::CAST_OFFSET_BIAS));
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace engine

// Template bodies that need GameObject are at the end of GameObject.h.
#include "engine/scene/GameObject.h"
