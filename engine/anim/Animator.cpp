/*
 * Runs a state graph over a hierarchy of transforms. Bind turns the names in the shared controller
 * into indices once, and the per-frame code works on those tables. Evaluate advances the clock,
 * ends a finished blend, changes state at most once and then has Apply write the pose. _targets,
 * _rest, _from and _shown are parallel arrays with one slot per animated object, so they must keep
 * the same length and order.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// Walks down one name at a time: "Model/Slide" looks for "Model" below root, then "Slide" below
// that. An empty path gives root itself, and a missing step gives null.
Transform* FindPath(Transform* root, const std::string& path) {
    Transform* at = root;
    size_t begin = 0;
    while (at && begin < path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        at = at->Find(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return at;
}

// CurrentState returns a reference, so its empty answer needs a string that outlives the call.
const std::string EMPTY;
}  // namespace

// Targets and rest poses belong to the other object's hierarchy, so they are not copied. The copy
// starts unbound with no state, and binds to its own transforms on first use.
Animator::Animator(const Animator& other) : Component(other), controller(other.controller), _bools(other._bools) {}

// A false answer changes nothing, so a later call tries again. A successful bind is not repeated,
// so the controller has to be set before it: the tables hold indices into that controller's states
// and parameters.
bool Animator::Bind() {
    if (_bound) return true;
    if (!controller || controller->states().empty()) return false;
    const auto& states = controller->states();
    // Values copied from another animator already have the right count and are kept; otherwise
    // each parameter takes its initial value.
    if (_bools.size() != controller->bools().size()) {
        _bools.clear();
        for (auto& [name, initial] : controller->bools()) _bools.push_back(initial);
    }
    _trackTarget.assign(states.size(), {});
    for (size_t s = 0; s < states.size(); ++s) {
        for (const PoseTrack& track : states[s].clip->tracks()) {
            Transform* t = FindPath(transform(), track.path);
            int index = -1;
            if (t) {
                // One object may be animated by several states but gets a single slot, so its rest
                // pose is taken once. When the search fails, the index equals the current size,
                // which is the slot emplace_back fills next.
                auto it = std::find_if(_targets.begin(), _targets.end(),
                                       [&](const Ref<Transform>& r) { return r.Get() == t; });
                index = int(it - _targets.begin());
                if (it == _targets.end()) {
                    _targets.emplace_back(t);
                    _rest.push_back({t->LocalPosition(), t->LocalRotation(), t->LocalScale()});
                }
            } else {
                Log::Error("Animator on '" + gameObject()->name + "': clip '" + states[s].clip->name() +
                           "' animates '" + track.path + "', which is not below it");
            }
            // Pushed even when it is -1, so that entry n still belongs to track n of the clip;
            // Apply skips the negative ones.
            _trackTarget[s].push_back(index);
        }
    }
    for (const AnimatorTransition& t : controller->transitions()) {
        int from = controller->StateIndex(t.from), to = controller->StateIndex(t.to);
        int parameter = controller->ParameterIndex(t.parameter);
        if (from < 0 || to < 0 || parameter < 0) {
            Log::Error("AnimatorController: transition " + t.from + " -> " + t.to + " on '" + t.parameter +
                       "' names an unknown state or parameter");
            continue;
        }
        _transitions.push_back({from, to, parameter, t.value, t.fade});
    }
    _from = _rest;
    _shown = _rest;
    _bound = true;
    return true;
}

// With the fade at 0 the first Evaluate blends nothing from an earlier run. It also tests the
// transitions, so a parameter that kept its value can move the animator out of state 0 at once.
void Animator::OnEnable() {
    if (!Bind()) return;
    _state = 0;
    _time = 0;
    _fade = _fadeTime = 0;
    ++_started;
    Evaluate(0);
}

void Animator::Play(const std::string& stateName, float fade) {
    if (!Bind()) return;
    int index = controller->StateIndex(stateName);
    if (index < 0) {
        Log::Error("Animator on '" + gameObject()->name + "': there is no state '" + stateName + "'");
        return;
    }
    Enter(index, fade);
}

// Starting from _shown, not from the old state's clip, lets a blend be interrupted halfway without
// a jump. No transform is written here; the next Apply does that.
void Animator::Enter(int state, float fade) {
    _from = _shown;
    _state = state;
    _time = 0;
    _fade = std::max(fade, 0.0f);
    _fadeTime = 0;
    ++_started;
}

void Animator::SetBool(const std::string& parameter, bool value) {
    Bind();
    int index = controller ? controller->ParameterIndex(parameter) : -1;
    if (index < 0) {
        Log::Error("Animator on '" + gameObject()->name + "': there is no parameter '" + parameter + "'");
        return;
    }
    _bools[size_t(index)] = value;
}

// Being const, this cannot bind, so before binding it answers the controller's initial value. An
// unknown name gives false without an error.
bool Animator::GetBool(const std::string& parameter) const {
    int index = controller ? controller->ParameterIndex(parameter) : -1;
    if (index < 0) return false;
    return index < int(_bools.size()) ? _bools[size_t(index)] : controller->bools()[size_t(index)].second;
}

const std::string& Animator::CurrentState() const {
    if (!controller || _state < 0 || _state >= int(controller->states().size())) return EMPTY;
    return controller->states()[size_t(_state)].name;
}

void Animator::LateUpdate() {
    if (_bound && _state >= 0) Evaluate(Time::deltaTime());
}

void Animator::Evaluate(float dt) {
    _time += dt;
    if (_fade > 0) {
        _fadeTime += dt;
        if (_fadeTime >= _fade) _fade = 0;
    }
    // At most one change of state a frame keeps a badly wired graph from spinning.
    const AnimatorState& state = controller->states()[size_t(_state)];
    // A finished clip with an exit state takes precedence over the transitions, which are not
    // tested in that frame. A 0.12 s "Fire" that exits to "Idle" enters it on the first frame with
    // _time at 0.12 or more, and Idle's own transitions wait for the next frame.
    if (!state.clip->looping() && _time >= state.clip->length() && !state.exitState.empty()) {
        int exit = controller->StateIndex(state.exitState);
        if (exit >= 0) Enter(exit, state.exitFade);
    } else {
        // The first match wins, so the order in which transitions were added is their priority.
        for (const CompiledTransition& t : _transitions)
            if (t.from == _state && _bools[size_t(t.parameter)] == t.value) {
                Enter(t.to, t.fade);
                break;
            }
    }
    Apply();
}

// Looks the state up again because Evaluate may just have changed it.
void Animator::Apply() {
    const AnimatorState& state = controller->states()[size_t(_state)];
    const std::vector<int>& targets = _trackTarget[size_t(_state)];
    // The state's own pose: its tracks where it has them, the rest pose elsewhere.
    for (size_t i = 0; i < _targets.size(); ++i) _shown[i] = _rest[i];
    for (size_t track = 0; track < targets.size(); ++track)
        if (targets[track] >= 0) _shown[size_t(targets[track])] = state.clip->Sample(track, _time);
    // The weight is eased by smoothstep: 0.03 s into a 0.12 s fade, w is 0.25 and the new state
    // counts for 0.0625 * 2.5, about 0.16. _from stays fixed during the fade while the new clip
    // keeps playing.
    float w = _fade > 0 ? _fadeTime / _fade : 1;
    for (size_t i = 0; i < _targets.size(); ++i) {
        if (w < 1) _shown[i] = Pose::Blend(_from[i], _shown[i], w * w * (3 - 2 * w));
        if (Transform* t = _targets[i].Get()) {
            t->SetLocalPosition(_shown[i].position);
            t->SetLocalRotation(_shown[i].rotation);
            t->SetLocalScale(_shown[i].scale);
        }
    }
}

}  // namespace engine
