// A scene: owns its GameObjects, its per-scene engine systems (physics world, navigation, ...) and
// its running sequences, and runs the per-scene part of the frame loop.
//
// Building: a scene is filled by a builder function while `Current()` points at it; no hooks run
// then. `Activate()` runs Awake and OnEnable for every active component, in hierarchy order, so every
// creation hook of the scene runs before any Start. Objects created later get their hooks at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SequenceScheduler.h"

namespace engine {

class Scene;

// A per-scene engine service with its own step in the frame loop (e.g. the physics world).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void FixedStep(float /*dtSeconds*/) {}  // after the components' FixedUpdate
    virtual void LateFrame(float /*dtSeconds*/) {}  // after LateUpdate (animation)
};

class Scene {
public:
    explicit Scene(std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();  // OnDisable/OnDestroy for every object, then the systems go

    const std::string& name() const { return _name; }
    // The scene being built, else the active scene of the application; may be null.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    // Building and activation ----------------------------------------------------------------------
    bool IsBuilding() const { return _building; }
    void Activate();

    // Load steps: heavy start-up work (compiling programs, baking the navigation mesh, filling GPU
    // textures) that a builder defers so a background load can spread it over frames and report
    // progress. Steps run in the order added, each with this scene current, after the builder and
    // before Activate; a step may add further steps. `weight` is its share of the progress bar
    // relative to the others (the builder itself counts 1). Added after activation, it runs at once.
    void AddLoadStep(std::string label, std::function<void()> work, float weight = 1);
    bool HasLoadSteps() const { return _nextLoadStep < _loadSteps.size(); }
    // Runs the next step; false when none was left.
    bool RunNextLoadStep();
    void RunAllLoadSteps() {
        while (RunNextLoadStep()) {
        }
    }
    // Start-up timing: the builder's own time (noted by whoever ran it), every step's and the waking
    // pass of Activate, which logs them all as one information line.
    void NoteLoadWork(const std::string& label, double seconds);
    double loadSeconds() const { return _loadSeconds; }  // wall time of all start-up work so far
    // Done weight over total weight, the builder included: 1 once every step has run.
    float LoadFraction() const;
    // Label of the step that runs next ("" when none).
    const std::string& NextLoadStepLabel() const;

    // Frame loop (steps 2 to 6, then 8) ------------------------------------------------------------
    void RunFrame();          // fixed steps, starts, Update, sequences, LateUpdate, systems
    void RunImmediatePass();  // OnGUI of every active, enabled, started component
    void EndOfFrame();        // destroyed objects go away
    static constexpr int MAX_FIXED_STEPS_PER_FRAME = 10;

    // Lookup (hierarchy order: roots in creation order, then depth-first) ---------------------------
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    GameObject* Find(std::string_view objectName) const;    // active objects only
    GameObject* FindWithTag(const std::string& tag) const;  // active objects only
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    const std::vector<Transform*>& RootTransforms() const { return _roots; }
    size_t ObjectCount() const { return _objects.size(); }
    void CollectAllComponents(std::vector<Component*>& out, bool includeInactive) const;

    // Systems --------------------------------------------------------------------------------------
    template <class T>
    T& System();  // created on first use
    template <class T>
    T* FindSystem() const;
    SequenceScheduler& Sequences() { return _sequences; }

    // Destruction at the end of the frame ----------------------------------------------------------
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(GameObject& object);

private:
    friend class GameObject;
    friend class Transform;
    friend class Component;
    friend GameObject* InstantiateObject(const GameObject&, Transform*, const Vector3*, const Quaternion*);

    GameObject* AddObject(std::unique_ptr<GameObject> object, Transform* parent);
    void RegisterComponent(Component& c);
    void ScheduleStart(Component& c) { _pendingStart.push_back(Ref<Component>(c)); }
    void RunPendingStarts();
    void RunFixedSteps();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);

    struct LoadStep {
        std::string label;
        std::function<void()> work;
        float weight = 1;
    };

    std::string _name;
    bool _building = true;
    std::vector<LoadStep> _loadSteps;
    size_t _nextLoadStep = 0;
    float _loadWeightTotal = 1;  // the builder's own share plus every step's
    float _loadWeightDone = 1;
    double _loadSeconds = 0;
    std::string _loadTimes;  // "label N ms, ..." in the order the work ran
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _objects;  // every object, unordered
    std::vector<Transform*> _roots;                     // root objects in creation (sibling) order
    std::vector<Component*> _updatable;                 // creation order; nullptr after destruction
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> _systems;
    SequenceScheduler _sequences;
    double _fixedAccumulator = 0;  // game seconds not yet stepped
    bool _hasNullUpdatable = false;
};

// Cloning and destruction ---------------------------------------------------------------------------
// Deep copy of `original` with its children and components, in the original's scene. References
// inside the copied hierarchy point at the copies; references outside it are kept. Without a parent
// the copy keeps the original's world placement; with one it keeps the original's local placement.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
GameObject* InstantiateObject(const GameObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);
// Component forms return the copy's matching component.
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent = nullptr);
template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Vector3 position, Quaternion rotation,
                                                        Transform* parent = nullptr);

// At the end of the frame; Refs read empty from then on. A component's own object may be destroyed.
void Destroy(GameObject* object);
void Destroy(Component* component);

// ---------------------------------------------------------------------------------------------------

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Transform* root : _roots)
        if (T* t = root->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (Transform* root : _roots) {
        auto part = root->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T& Scene::System() {
    if (T* s = FindSystem<T>()) return *s;
    _systems.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
    return static_cast<T&>(*_systems.back().second);
}

template <class T>
T* Scene::FindSystem() const {
    for (auto& [type, system] : _systems)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    return nullptr;
}

namespace detail {
// Index path of `c` within its object: which component, so the copy's counterpart can be found.
size_t ComponentIndex(const Component& c);
Component* ComponentAt(const GameObject& g, size_t index);
GameObject* CounterpartOf(const GameObject& original, const GameObject& originalRoot, GameObject& copyRoot);
}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Transform* parent) {
    const GameObject& src = *original.gameObject();
    GameObject* copy = Instantiate(src, parent);
    return static_cast<T*>(detail::ComponentAt(*copy, detail::ComponentIndex(original)));
}

template <class T>
requires std::is_base_of_v<Component, T> T* Instantiate(const T& original, Vector3 position, Quaternion rotation,
                                                        Transform* parent) {
    const GameObject& src = *original.gameObject();
    GameObject* copy = Instantiate(src, position, rotation, parent);
    return static_cast<T*>(detail::ComponentAt(*copy, detail::ComponentIndex(original)));
}

}  // namespace engine
