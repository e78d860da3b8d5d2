// Plays an AnimatorController on its object: starts states by name, holds the controller's boolean
// parameters, follows the transitions they select, and blends from the last shown pose into each
// newly started state. Every frame (after Update and the sequences, in LateUpdate) it writes the
// local position, rotation and scale of each object its clips animate; objects a state's clip does
// not animate return to the pose they had when the animator first ran.
//
// When its object becomes active the animator starts again from the default state, with no blend;
// the parameters keep their values. Time is game time: at time scale 0 the pose stands still.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr c) : controller(std::move(c)) {}
    Animator(const Animator& other);  // configuration and parameters; bindings are made again

    AnimatorControllerPtr controller;

    // Starts state `stateName` from its beginning, blending over `fade` seconds from the pose shown
    // now; a state already playing starts over. An unknown name is a programming error (logged).
    void Play(const std::string& stateName, float fade = 0.04f);
    void SetBool(const std::string& parameter, bool value);
    bool GetBool(const std::string& parameter) const;

    // Read-outs.
    const std::string& CurrentState() const;        // empty without a controller
    float StateTime() const { return _time; }       // seconds into the current state
    int StatesStarted() const { return _started; }  // by Play, transitions and exits, since creation

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    bool Bind();  // resolves the clips' paths once; false without a usable controller
    void Enter(int state, float fade);
    void Evaluate(float dt);
    void Apply();

    struct CompiledTransition {
        int from, to, parameter;
        bool value;
        float fade;
    };

    std::vector<bool> _bools;  // parameter values, in the controller's order
    bool _bound = false;
    std::vector<Ref<Transform>> _targets;        // every animated object
    std::vector<Pose> _rest;                     // their poses when first bound
    std::vector<std::vector<int>> _trackTarget;  // per state, per clip track: index into _targets
    std::vector<CompiledTransition> _transitions;
    std::vector<Pose> _from;   // the pose blended away from
    std::vector<Pose> _shown;  // the pose written last
    int _state = -1;
    float _time = 0;
    float _fade = 0;      // length of the running blend, seconds (0: none)
    float _fadeTime = 0;  // seconds into it
    int _started = 0;
};

}  // namespace engine
