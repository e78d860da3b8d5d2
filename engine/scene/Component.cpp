/*
 * Keeps a component's enabled flag in step with its OnEnable and OnDisable calls, and numbers
 * component classes for the cast tables. Owner lookups and sequences are forwarded to the owning
 * object and its scene. Calls that forward therefore need a component that is already attached.
 */
#include "engine/scene/Component.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/Scene.h"

namespace engine {

namespace detail {

uint32_t ComponentClassKey(const Component& c) {
    // Keyed by the address of the class's type_info: one per class in a statically linked game. A
    // class that ever showed two would get two keys, each with the same answers.
    static std::mutex mutex;
    static std::unordered_map<const std::type_info*, uint32_t> keys;
    const std::type_info* type = &typeid(c);
    std::lock_guard lock(mutex);
    // A known class keeps its number and a new one takes size + 1: the first gets 1, the second 2,
    // and 0 stays free for "no key".
    return keys.try_emplace(type, uint32_t(keys.size() + 1)).first->second;
}

// With a limit of 0, ComponentCast's test `key - 1 >= castKeyLimit` holds for every key, so
// dynamic_cast answers.
void SetComponentCastCache(bool on) { castKeyLimit = on ? COMPONENT_CLASS_CAPACITY - 1 : 0; }

}  // namespace detail

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
Scene* Component::scene() const { return _gameObject->scene(); }
const std::string& Component::tag() const { return _gameObject->tag; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Not in play yet: only the flag is kept, and BringIntoPlay reads it later.
    if (!_awoken || !_gameObject->ActiveInHierarchy() || _gameObject->scene()->IsBuilding()) return;
    if (enabled && !_enableCalled) {
        // Set before the hook, so that SetEnabled(false) called inside OnEnable still reaches
        // OnDisable.
        _enableCalled = true;
        OnEnable();
        if (!_started) _gameObject->scene()->ScheduleStart(*this);
    } else if (!enabled && _enableCalled) {
        _enableCalled = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->ActiveInHierarchy(); }

SequenceHandle Component::StartSequence(Sequence sequence) {
    if (!_gameObject->ActiveInHierarchy()) {
        Log::Error(std::string("StartSequence: '") + _gameObject->name + "' is inactive; a " + TypeName() +
                   " on it cannot run a sequence");
        return {};
    }
    return _gameObject->scene()->Sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (handle) _gameObject->scene()->Sequences().Stop(handle);
}

void Component::StopAllSequences() { _gameObject->scene()->Sequences().StopAllOwnedBy(*this); }

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    return handle && _gameObject->scene()->Sequences().IsRunning(handle);
}

}  // namespace engine
