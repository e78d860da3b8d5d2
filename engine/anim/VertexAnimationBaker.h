// Bakes vertex-animation clips from a rigid-skinned figure: every vertex follows one bone, each
// bone turns about its joint relative to its parent, and each clip is a function from time to the
// bones' turns. The figure is posed at each frame on the CPU once, at start-up; the result is a
// VertexAnimationSet that plays on the GPU.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/VertexAnimationSet.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Rig {
    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, or -1 for the root
        Vector3 joint;    // where it turns, in the bind pose (model space)
    };
    std::vector<Bone> bones;
    int Add(std::string name, int parent, Vector3 joint) {
        bones.push_back({std::move(name), parent, joint});
        return int(bones.size()) - 1;
    }
};

// The figure at one moment: each bone's turn relative to its parent, and the whole figure's turn
// about its origin (the feet) and shift, applied last.
struct RigPose {
    std::vector<Quaternion> bones;  // one per bone; identity is the bind pose
    Quaternion rootRotation;
    Vector3 rootOffset;
};

struct ClipRecipe {
    std::string name;
    float seconds = 1;  // length; a loop's last frame leads back into its first
    float frameRate = 30;
    bool loop = true;
    std::function<void(float seconds, RigPose& pose)> pose;  // fills the pose at a time in 0..seconds
};

class VertexAnimationBaker {
public:
    // `bindMesh`: the figure in its bind pose; `boneOfVertex`: one bone index per vertex. Clips are
    // baked in order, so their indices are the recipes' indices. Wrong sizes or bone indices are
    // refused with one error line (null result).
    static std::shared_ptr<VertexAnimationSet> Bake(std::string name, std::shared_ptr<Mesh> bindMesh,
                                                    const std::vector<int>& boneOfVertex, const Rig& rig,
                                                    const std::vector<ClipRecipe>& clips,
                                                    std::shared_ptr<Material> material = nullptr);
};

}  // namespace engine
