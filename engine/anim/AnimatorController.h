// The state graph an Animator runs: named states, each playing one pose clip, boolean parameters,
// and the transitions between states. Shared by pointer between every copy of an animated object.
//
//     auto c = std::make_shared<AnimatorController>();
//     c->AddState("Idle", idleClip);                    // the first state is the default
//     c->AddState("Aim", aimClip);
//     c->AddState("Fire", kickClip, "Idle");            // a one-shot that settles back into Idle
//     c->AddBool("Aim");
//     c->AddTransition("Idle", "Aim", "Aim", true);     // while in Idle and Aim is true: go to Aim
//     c->AddTransition("Aim", "Idle", "Aim", false);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/PoseClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    PoseClipPtr clip;
    // When the clip does not loop: the state entered once it has played through (empty: the last
    // pose is held), and the blend time into it, seconds.
    std::string exitState;
    float exitFade = 0.08f;
};

// Taken at the frame in which the animator is in `from` and parameter `parameter` equals `value`.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    float fade = 0.12f;  // seconds of blending into `to`
};

class AnimatorController {
public:
    AnimatorController& AddState(std::string name, PoseClipPtr clip, std::string exitState = {},
                                 float exitFade = 0.08f);
    AnimatorController& AddBool(std::string name, bool initial = false);
    AnimatorController& AddTransition(std::string from, std::string to, std::string parameter, bool value,
                                      float fade = 0.12f);

    const std::vector<AnimatorState>& states() const { return _states; }
    const std::vector<AnimatorTransition>& transitions() const { return _transitions; }
    const std::vector<std::pair<std::string, bool>>& bools() const { return _bools; }
    int StateIndex(const std::string& name) const;      // -1 when there is none
    int ParameterIndex(const std::string& name) const;  // -1 when there is none

private:
    std::vector<AnimatorState> _states;  // [0] is the default state
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::pair<std::string, bool>> _bools;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
