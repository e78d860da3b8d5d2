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

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Scene;
class Component;

// What dynamic_cast<T*>(c) gives, from a table after the first ask (engine/scene/ComponentCast.h).
template <class T>
T* ComponentCast(Component* c);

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

}  // namespace engine

#include "engine/scene/ComponentCast.h"

// Template bodies that need GameObject are at the end of GameObject.h.
#include "engine/scene/GameObject.h"
