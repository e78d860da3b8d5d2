// A scene object: name, tag, layer, active flag, one Transform (always its first component) and
// further components, which it owns. It belongs to one scene, which owns it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // Creation -------------------------------------------------------------------------------------
    // Makes an object in the scene being built or played (Scene::Current()), under `parent` if given.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    // Identity -------------------------------------------------------------------------------------
    std::string tag = "Untagged";
    int layer = 0;  // 0..31
    bool CompareTag(const std::string& t) const { return tag == t; }
    Scene* scene() const { return _scene; }
    Transform* transform() const { return _transform; }

    // Activity -------------------------------------------------------------------------------------
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }  // own flag and all parents'
    void SetActive(bool active);

    // Components -----------------------------------------------------------------------------------
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    // Depth-first from this object; inactive objects only with `includeInactive`.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // Dispatch of hooks that engine modules deliver to every enabled component.
    void SendTriggerStay(class Collider& other);

    // Hierarchy walks in a stable order: this object, then each child subtree in sibling order.
    // Inactive objects (and what is below them) are skipped unless `includeInactive`.
    Component* FindInChildren(bool includeInactive, bool (*match)(Component*)) const;
    void CollectInChildren(std::vector<Component*>& out, bool includeInactive) const;
    GameObject* Parent() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend GameObject* InstantiateObject(const GameObject&, Transform*, const struct Vector3*,
                                         const struct Quaternion*);
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject& other, Scene& scene);  // clone of identity only, for Instantiate

    Component* AttachComponent(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();  // after own flag or parent changed; runs enable/disable hooks
    void ApplyActivation(bool nowActive);
    void BringIntoPlay(Component& c);  // Awake once, then OnEnable if enabled; schedules Start

    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    size_t _sceneIndex = 0;  // position in Scene::_objects
};

}  // namespace engine

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (T* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
        if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    Component* c = FindInChildren(includeInactive, [](Component* x) { return ComponentCast<T>(x) != nullptr; });
    return ComponentCast<T>(c);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> all;
    CollectInChildren(all, includeInactive);
    std::vector<T*> out;
    for (Component* c : all)
        if (T* t = ComponentCast<T>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->Parent())
        if (T* c = g->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine

#include "engine/scene/Transform.h"
