/*
 * Builds scene objects, attaches their components and turns changes of activity into lifecycle
 * hooks. An object's own flag and its parent's state give a cached _activeInHierarchy; when that
 * changes, the object's components are switched first and then its children follow. Hooks may call
 * back into this code, so flags are written before the hook they guard. While the scene is
 * building, no hooks run from here.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name_) : Object(std::move(name_)), _scene(&scene) {}

GameObject::GameObject(const GameObject& other, Scene& scene)
    : Object(other), tag(other.tag), layer(other.layer), _scene(&scene), _activeSelf(other._activeSelf) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    // A parent decides the scene, even when another one is current.
    Scene* scene = parent ? parent->gameObject()->scene() : Scene::Current();
    if (!scene) {
        Log::Error("GameObject::Create('" + name + "'): there is no scene to create it in");
        return nullptr;
    }
    auto object = std::unique_ptr<GameObject>(new GameObject(*scene, std::move(name)));
    GameObject* g = object.get();
    // _transform is still null during this call, so AttachComponent neither registers the
    // Transform nor runs its hooks.
    g->_transform = static_cast<Transform*>(g->AttachComponent(std::make_unique<Transform>()));
    return scene->AddObject(std::move(object), parent);
}

GameObject* GameObject::Parent() const {
    Transform* p = _transform->parent();
    return p ? p->gameObject() : nullptr;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_classKey = detail::ComponentClassKey(*c);
    // Stored before any hook runs, so Awake can already find the component through its object.
    _components.push_back(std::move(component));
    if (_transform) _scene->RegisterComponent(*c);  // the Transform is registered by AddObject
    if (!_scene->IsBuilding() && _activeInHierarchy && _transform) BringIntoPlay(*c);
    return c;
}

void GameObject::BringIntoPlay(Component& c) {
    if (!c._awoken) {
        // Marked first: if Awake switches the object off and on, the nested pass must not call
        // Awake again.
        c._awoken = true;
        c.Awake();
    }
    // Awake may have switched the object or the component off.
    if (c._enabled && _activeInHierarchy && !c._enableCalled) {
        c._enableCalled = true;
        c.OnEnable();
        if (!c._started) _scene->ScheduleStart(c);
    }
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    GameObject* p = Parent();
    bool now = _activeSelf && (!p || p->_activeInHierarchy);
    // Children depend only on this result, so an unchanged one ends the walk. Under an inactive
    // parent, SetActive(true) gives false again: the flag is kept and no hook runs.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    ApplyActivation(now);
    for (int i = 0; i < _transform->childCount(); ++i)
        _transform->_children[size_t(i)]->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::ApplyActivation(bool nowActive) {
    if (_scene->IsBuilding()) return;  // Activate() runs the hooks for the whole scene
    // By index: hooks may add components.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        if (nowActive) {
            if (!_activeInHierarchy) return;  // a hook switched us off again
            BringIntoPlay(*c);
        } else {
            // Only components whose OnEnable ran get OnDisable, which keeps the two paired.
            if (c->_enableCalled) {
                c->_enableCalled = false;
                c->OnDisable();
            }
            // Also for components that are disabled, since StartSequence asks only whether the
            // object is active. One started from OnDisable is refused, as _activeInHierarchy is
            // already false.
            _scene->Sequences().StopAllOwnedBy(*c);
        }
    }
}

void GameObject::SendTriggerStay(Collider& other) {
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i].get();
        // Tests _enableCalled rather than _enabled, so no component gets a trigger before its
        // OnEnable.
        if (c->_enableCalled) ComponentHooks::TriggerStay(*c, other);
    }
}

Component* GameObject::FindInChildren(bool includeInactive, bool (*match)(Component*)) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    for (auto& c : _components)
        if (match(c.get())) return c.get();
    // Depth first: a match in the first child's own children wins over one on the second child.
    for (Transform* child : _transform->_children)
        if (Component* c = child->gameObject()->FindInChildren(includeInactive, match)) return c;
    return nullptr;
}

void GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    // Appends without clearing `out`; the caller filters by type afterwards.
    for (auto& c : _components) out.push_back(c.get());
    for (Transform* child : _transform->_children) child->gameObject()->CollectInChildren(out, includeInactive);
}

}  // namespace engine
