#include "engine/scene/Component.h"

#include "engine/scene/Scene.h"

namespace engine {

Component::Component(const Component& other) : Object(other), _enabled(other._enabled) {}

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject->transform(); }
Scene* Component::scene() const { return _gameObject->scene(); }
const std::string& Component::tag() const { return _gameObject->tag; }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (!_awoken || !_gameObject->ActiveInHierarchy() || _gameObject->scene()->IsBuilding()) return;
    if (enabled && !_enableCalled) {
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
