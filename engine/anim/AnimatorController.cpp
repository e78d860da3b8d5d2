/*
 * Builds the graph as plain lists, in which an entry's index is the order it was added.
 * Animator::Bind looks up the indices by name, and the linear searches here serve it and calls
 * that name a state or parameter.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/log/Log.h"

namespace engine {

AnimatorController& AnimatorController::AddState(std::string name, PoseClipPtr clip, std::string exitState,
                                                 float exitFade) {
    // Refusing a null clip here lets the Animator use each state's clip without checking it.
    if (StateIndex(name) >= 0 || !clip) {
        Log::Error("AnimatorController: state '" + name + "' is a duplicate or has no clip; not added");
        return *this;
    }
    _states.push_back({std::move(name), std::move(clip), std::move(exitState), exitFade});
    return *this;
}

// A repeated name is ignored silently and the first initial value stays.
AnimatorController& AnimatorController::AddBool(std::string name, bool initial) {
    if (ParameterIndex(name) < 0) _bools.emplace_back(std::move(name), initial);
    return *this;
}

// Names are not checked here, so a transition may be added before its states; Animator::Bind logs
// and skips those it cannot resolve.
AnimatorController& AnimatorController::AddTransition(std::string from, std::string to, std::string parameter,
                                                      bool value, float fade) {
    _transitions.push_back({std::move(from), std::move(to), std::move(parameter), value, fade});
    return *this;
}

int AnimatorController::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::ParameterIndex(const std::string& name) const {
    for (size_t i = 0; i < _bools.size(); ++i)
        if (_bools[i].first == name) return int(i);
    return -1;
}

}  // namespace engine
