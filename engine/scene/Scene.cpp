/*
 * Runs a scene from start-up to teardown: load steps, waking, the frame loop, lookup, destruction
 * and cloning. Load steps run before Activate wakes the objects; after that RunFrame drives the
 * components in `_updatable`, and EndOfFrame carries out the destruction queued meanwhile. Hooks
 * may create or destroy objects at many points, so loops go by index, queues hold Refs, and
 * destroyed components leave nullptr in `_updatable` until EndOfFrame compacts it. Code that runs
 * hooks or steps usually makes its scene current first and restores the previous one afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Scene* g_current = nullptr;
}

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
    _unloading = true;
    Scene* previous = g_current;
    g_current = this;
    // Every object leaves play: OnDisable, then OnDestroy, roots in order.
    std::vector<Ref<GameObject>> roots;
    // The roots are copied as Refs because DestroyNow edits `_roots`, and a hook may destroy a
    // later root before its turn.
    for (Transform* t : _roots) roots.emplace_back(t->gameObject());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyNow(*g);
    _sequences.StopAll();
    _objects.clear();
    // Systems go after the objects, so OnDisable, OnDestroy and component destructors can still
    // reach them.
    _systems.clear();
    g_current = previous == this ? nullptr : previous;
}

Scene* Scene::Current() { return g_current; }
void Scene::SetCurrent(Scene* scene) { g_current = scene; }

// Takes ownership and links the object under `parent`, or among the roots when it is null. No
// activation hook is called here; callers do that once the object is fully set up. The parent must
// already have its own active state, since the child's is derived from it.
GameObject* Scene::AddObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* g = object.get();
    // The object remembers its place in `_objects` so that DestroyNow can remove it without a
    // search.
    g->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
    g->_transform->_parent = Ref<Transform>(parent);
    (parent ? parent->_children : _roots).push_back(g->_transform);
    g->_transform->Changed();
    g->_activeInHierarchy = g->_activeSelf && (!parent || parent->gameObject()->ActiveInHierarchy());
    return g;
}

void Scene::RegisterComponent(Component& c) {
    if (ComponentCast<Transform>(&c)) return;
    _updatable.push_back(&c);
}

void Scene::AddLoadStep(std::string label, std::function<void()> work, float weight) {
    if (!work) return;
    if (!_building) {  // nothing to spread any more
        work();
        return;
    }
    // A negative weight would shrink the total and make progress run backwards.
    weight = std::max(weight, 0.0f);
    _loadSteps.push_back({std::move(label), std::move(work), weight});
    _loadWeightTotal += weight;
}

bool Scene::RunNextLoadStep() {
    if (_nextLoadStep >= _loadSteps.size()) return false;
    // Moved out first: the step may add steps, which can reallocate the list.
    LoadStep step = std::move(_loadSteps[_nextLoadStep]);
    // Advanced before the work runs, so a nested call would take the next step and not this
    // moved-out one.
    ++_nextLoadStep;
    Scene* previous = g_current;
    g_current = this;
    const auto start = std::chrono::steady_clock::now();
    step.work();
    NoteLoadWork(step.label, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    g_current = previous;
    _loadWeightDone += step.weight;
    // Tested after the work, so steps added by the last step still run before the list is cleared.
    if (_nextLoadStep == _loadSteps.size()) {  // all done: release what the steps captured
        _loadSteps.clear();
        _nextLoadStep = 0;
        _loadWeightDone = _loadWeightTotal;
    }
    return true;
}

// The builder's share of 1 counts as done from the start. With steps of weight 3 and 1 the total
// is 5, so progress goes from 0.2 to 0.8 to 1.
float Scene::LoadFraction() const {
    if (!HasLoadSteps()) return 1;
    return std::clamp(_loadWeightDone / _loadWeightTotal, 0.0f, 1.0f);
}

const std::string& Scene::NextLoadStepLabel() const {
    static const std::string none;
    return HasLoadSteps() ? _loadSteps[_nextLoadStep].label : none;
}

void Scene::NoteLoadWork(const std::string& label, double seconds) {
    _loadSeconds += seconds;
    if (!_loadTimes.empty()) _loadTimes += ", ";
    // Rounds to the nearest millisecond: 0.0126 s becomes 12.6, then 13.1 after adding 0.5, and is
    // cut to 13.
    _loadTimes += label + " " + std::to_string(int(seconds * 1000 + 0.5)) + " ms";
}

void Scene::Activate() {
    if (!_building) return;
    RunAllLoadSteps();  // a scene is never played with its start-up half done
    const auto wakeStart = std::chrono::steady_clock::now();
    // Cleared before any hook runs, so objects instantiated by a hook are activated at once and
    // load steps added by it run immediately.
    _building = false;
    Scene* previous = g_current;
    g_current = this;
    // The order is fixed before the first hook, because hooks may change the hierarchy. An object
    // destroyed by an earlier hook reads empty and is skipped.
    std::vector<Ref<GameObject>> order;
    for (Transform* root : _roots)
        root->VisitDepthFirst([&](Transform& t) {
            order.emplace_back(t.gameObject());
            return true;
        });
    for (auto& r : order) {
        GameObject* g = r.Get();
        if (g && g->ActiveInHierarchy()) g->ApplyActivation(true);
    }
    // If no scene was current before, this one stays current.
    g_current = previous ? previous : this;
    NoteLoadWork("waking", std::chrono::duration<double>(std::chrono::steady_clock::now() - wakeStart).count());
    Log::Info("Scene '" + _name + "' started in " + std::to_string(int(_loadSeconds * 1000 + 0.5)) + " ms (" +
              _loadTimes + ")");
}

// Frame loop -------------------------------------------------------------------------------------

void Scene::RunFixedSteps() {
    _fixedAccumulator += Time::deltaTime();
    const double step = Time::FIXED_DELTA_SECONDS;
    int steps = 0;
    // A small tolerance keeps 0.02 s of accumulated float frames from slipping a step.
    while (_fixedAccumulator + 1e-7 >= step && steps < MAX_FIXED_STEPS_PER_FRAME) {
        Time::SetInFixedStep(true);
        for (size_t i = 0; i < _updatable.size(); ++i) {
            Component* c = _updatable[i];
            if (c && c->_started && c->_enableCalled) c->FixedUpdate();
        }
        for (size_t i = 0; i < _systems.size(); ++i) _systems[i].second->FixedStep(Time::FIXED_DELTA_SECONDS);
        Time::SetInFixedStep(false);
        // May leave a tiny negative remainder when the tolerance let the step through; the next
        // frame's time absorbs it.
        _fixedAccumulator -= step;
        ++steps;
    }
    // At the cap, at most one step of backlog is kept, so a long stall is not replayed over many
    // frames. With 0.02 s steps and 0.5 s accumulated, ten steps use 0.2 s and the remaining 0.3 s
    // is cut to 0.02 s.
    if (steps == MAX_FIXED_STEPS_PER_FRAME) _fixedAccumulator = std::min(_fixedAccumulator, step);
}

void Scene::RunPendingStarts() {
    // Starts may enable or create further components; those start in this same pass.
    for (size_t i = 0; i < _pendingStart.size(); ++i) {
        // Indexed afresh each time because Start may append to the queue and reallocate it.
        Component* c = _pendingStart[i].Get();
        if (c && !c->_started && c->_enableCalled) {
            // Set before the call, so a component queued twice is started once. One that is
            // disabled when its turn comes is skipped and leaves the queue with the clear below.
            c->_started = true;
            c->Start();
        }
    }
    _pendingStart.clear();
}

void Scene::RunFrame() {
    Scene* previous = g_current;
    g_current = this;
    // Fixed steps come before the starts, so a component started in this frame gets its first
    // FixedUpdate in a later one.
    RunFixedSteps();
    RunPendingStarts();
    for (size_t i = 0; i < _updatable.size(); ++i) {
        Component* c = _updatable[i];
        if (c && c->_started && c->_enableCalled) c->Update();
    }
    _sequences.ResumeDue();
    RunPendingStarts();  // objects made during Update or by sequences start before their first Update
    // Components started by the second pass take part here, so their first LateUpdate can come
    // before their first Update.
    for (size_t i = 0; i < _updatable.size(); ++i) {
        Component* c = _updatable[i];
        if (c && c->_started && c->_enableCalled) c->LateUpdate();
    }
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i].second->LateFrame(Time::deltaTime());
    g_current = previous;
}

void Scene::RunImmediatePass() {
    for (size_t i = 0; i < _updatable.size(); ++i) {
        Component* c = _updatable[i];
        if (c && c->_started && c->_enableCalled) ComponentHooks::Gui(*c);
    }
}

void Scene::EndOfFrame() {
    // Destruction may queue more destruction (OnDestroy hooks); drain until empty.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        // The queue is moved to a local list so that hooks can add to the member while this batch
        // runs; the outer loop picks up the additions. Refs cover overlaps: if a parent and its
        // child are both queued, destroying the parent empties the child's entry.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (auto& r : components)
            if (Component* c = r.Get()) DestroyComponentNow(*c);
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (auto& r : objects)
            if (GameObject* g = r.Get()) DestroyNow(*g);
    }
    if (_hasNullUpdatable) {
        // Compaction waits until here because erasing during an update loop would shift later
        // components and make the loop skip some.
        std::erase(_updatable, nullptr);
        _hasNullUpdatable = false;
    }
}

// Lookup -----------------------------------------------------------------------------------------

void Scene::CollectAllComponents(std::vector<Component*>& out, bool includeInactive) const {
    for (Transform* root : _roots) root->gameObject()->CollectInChildren(out, includeInactive);
}

GameObject* Scene::Find(std::string_view objectName) const {
    GameObject* found = nullptr;
    for (Transform* root : _roots) {
        root->VisitDepthFirst([&](Transform& t) {
            // Once a match is found, further visits do nothing, so the first one in hierarchy
            // order wins.
            if (found || !t.gameObject()->ActiveInHierarchy()) return false;
            if (t.gameObject()->name == objectName) found = t.gameObject();
            return !found;
        });
        if (found) break;
    }
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (Transform* root : _roots)
        root->VisitDepthFirst([&](Transform& t) {
            if (!t.gameObject()->ActiveInHierarchy()) return false;
            if (t.gameObject()->tag == tag) out.push_back(t.gameObject());
            return true;
        });
    return out;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    // Gathers every active match first, so it costs a full walk even when the first object fits.
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

// Destruction ------------------------------------------------------------------------------------

void Scene::Destroy(GameObject& object) {
    if (object._destroyPending) return;
    object._destroyPending = true;
    _destroyObjects.emplace_back(object);
}

void Scene::Destroy(Component& component) {
    if (ComponentCast<Transform>(&component)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its object '" +
                   component.gameObject()->name + "'");
        return;
    }
    if (component._destroyPending) return;
    component._destroyPending = true;
    _destroyComponents.emplace_back(component);
}

// Skips the queue, so hooks and deletion happen inside this call and the caller must not use the
// reference afterwards.
void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Scene::DestroyComponentNow(Component& c) {
    GameObject* g = c.gameObject();
    if (c._enableCalled) {
        // Cleared before the hook, so a nested teardown does not call OnDisable a second time.
        c._enableCalled = false;
        c.OnDisable();
    }
    _sequences.StopAllOwnedBy(c);
    // OnDestroy is paired with Awake: a component that was never woken gets neither.
    if (c._awoken) c.OnDestroy();
    auto it = std::find(_updatable.begin(), _updatable.end(), &c);
    if (it != _updatable.end()) {
        *it = nullptr;
        _hasNullUpdatable = true;
    }
    // Deletes the component, so `c` must not be touched after this line.
    std::erase_if(g->_components, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void Scene::DestroyNow(GameObject& object) {
    // Children first, so that a parent's OnDestroy still finds its children gone consistently.
    while (object._transform->childCount() > 0) DestroyNow(*object._transform->_children.back()->gameObject());

    Ref<GameObject> self(object);
    // Every component is disabled, and its sequences stopped, before the first OnDestroy, so no
    // OnDestroy here meets a sibling component still waiting for its OnDisable.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        if (c->_enableCalled) {
            c->_enableCalled = false;
            c->OnDisable();
        }
        _sequences.StopAllOwnedBy(*c);
    }
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component* c = object._components[i].get();
        if (c->_awoken) c->OnDestroy();
    }
    if (!self) return;  // a hook destroyed it already

    for (auto& c : object._components) {
        auto it = std::find(_updatable.begin(), _updatable.end(), c.get());
        if (it != _updatable.end()) {
            *it = nullptr;
            _hasNullUpdatable = true;
        }
    }
    // Unlinked before deletion so that the sibling list does not keep a pointer to a deleted
    // Transform.
    auto& siblings = object._transform->SiblingList();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), object._transform), siblings.end());

    size_t index = object._sceneIndex;
    if (index < _objects.size() && _objects[index].get() == &object) {
        std::unique_ptr<GameObject> doomed = std::move(_objects[index]);
        // The last object fills the gap, which is why `_objects` is unordered. Removing index 1 of
        // 5 moves the object at 4 to 1, updates its stored index and leaves 4 entries.
        if (index + 1 != _objects.size()) {
            _objects[index] = std::move(_objects.back());
            _objects[index]->_sceneIndex = index;
        }
        _objects.pop_back();
        // Component destructors run here, after the object has left the hierarchy.
        doomed.reset();
    }
}

// Cloning ----------------------------------------------------------------------------------------

namespace detail {
// Clones are built in the same component order, so index 2 here also names the counterpart at
// index 2 in a fresh copy.
size_t ComponentIndex(const Component& c) {
    auto& list = c.gameObject()->Components();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &c) return i;
    return 0;
}
Component* ComponentAt(const GameObject& g, size_t index) {
    auto& list = g.Components();
    return index < list.size() ? list[index].get() : nullptr;
}
}  // namespace detail

GameObject* InstantiateObject(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation) {
    Scene& scene = parent ? *parent->gameObject()->scene() : *original.scene();
    // 1. The originals, depth-first, and ids reserved for every copy.
    std::vector<const GameObject*> sources;
    const_cast<GameObject&>(original).transform()->VisitDepthFirst([&](Transform& t) {
        sources.push_back(t.gameObject());
        return true;
    });
    CloneContext::Table table;
    for (const GameObject* g : sources) {
        // All ids are reserved before the first copy is made, so an early object's Ref to a later
        // one can already be remapped.
        table.map[g->InstanceId().index] = ObjectRegistry::Reserve();
        for (auto& c : g->Components()) table.map[c->InstanceId().index] = ObjectRegistry::Reserve();
    }

    // 2. Copies of objects and components, made while the clone context remaps references.
    std::unordered_map<const GameObject*, GameObject*> copies;
    std::vector<std::unique_ptr<GameObject>> made;
    CloneContext::_active = &table;
    for (const GameObject* src : sources) {
        auto copy = std::unique_ptr<GameObject>(new GameObject(*src, scene));
        for (auto& c : src->Components()) {
            std::unique_ptr<Component> cc = c->Clone();
            cc->_gameObject = copy.get();
            cc->_classKey = detail::ComponentClassKey(*cc);
            // Relies on the Transform being the first component of every object; the cast is
            // unchecked.
            if (!copy->_transform) copy->_transform = static_cast<Transform*>(cc.get());
            copy->_components.push_back(std::move(cc));
        }
        copies[src] = copy.get();
        made.push_back(std::move(copy));
    }
    // Must be off before ordinary work resumes: while it is set, copying any Ref to an original
    // would redirect it to the copy. It also points at a local table.
    CloneContext::_active = nullptr;
    // Ids reserved for copies that were not made (none in practice) must not leak.
    for (auto& [index, id] : table.map)
        if (!ObjectRegistry::Lookup(id)) ObjectRegistry::Release(id);

    // 3. Link the hierarchy: the copy's root under `parent`, the rest as in the original.
    GameObject* root = nullptr;
    // Depth-first order puts each parent before its children, so a child's parent is already in
    // the scene, with its active state computed, when AddObject reads it.
    for (size_t i = 0; i < sources.size(); ++i) {
        const GameObject* src = sources[i];
        GameObject* copy = made[i].get();
        Transform* copyParent = (i == 0) ? parent : copies.at(src->transform()->parent()->gameObject())->transform();
        GameObject* added = scene.AddObject(std::move(made[i]), copyParent);
        for (auto& c : added->_components) scene.RegisterComponent(*c);
        if (i == 0) root = added;
        (void)copy;
    }

    // 4. Placement of the root.
    Transform* rt = root->transform();
    // An explicit position is passed to SetPosition even when there is a parent; a missing
    // rotation becomes identity, and the copied local scale is kept.
    if (position) {
        rt->SetPosition(*position);
        rt->SetRotation(rotation ? *rotation : Quaternion::Identity());
    } else if (!parent) {
        // A root's local values are its world values, so the original's world placement is written
        // into them. An original at local x 2 under an unrotated, unscaled parent at x 10 gives a
        // root copy at x 12.
        Transform* ot = original.transform();
        rt->_localPosition = ot->Position();
        rt->_localRotation = ot->Rotation();
        rt->_localScale = ot->LossyScale();
        rt->Changed();
    }

    // 5. Hooks for the active part of the copy, parent first.
    if (!scene.IsBuilding()) {
        // The target scene may not be the current one, so it is made current while the hooks run.
        // In a scene still being built this block is skipped and Activate wakes the copy later.
        Scene* previous = Scene::Current();
        Scene::SetCurrent(&scene);
        Ref<GameObject> keep(root);
        rt->VisitDepthFirst([&](Transform& t) {
            GameObject* g = t.gameObject();
            if (g->ActiveInHierarchy()) g->ApplyActivation(true);
            return true;
        });
        Scene::SetCurrent(previous);
    }
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    return InstantiateObject(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    return InstantiateObject(original, parent, &position, &rotation);
}

// Null is ignored. The request goes to the object's own scene, whichever scene is current.
void Destroy(GameObject* object) {
    if (object) object->scene()->Destroy(*object);
}

void Destroy(Component* component) {
    if (component) component->scene()->Destroy(*component);
}

}  // namespace engine
