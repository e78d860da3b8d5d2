// The scene's vertex-animation step: after the frame's game logic (the late step of the frame
// loop) it advances every playing VertexAnimator and writes each one's placement and frames into
// the instanced batch of its set, for the renderer. One batch per set; nothing allocates once the
// batches have grown to the crowd's size.
#pragma once

#include <vector>

#include "engine/render/InstancedDraws.h"
#include "engine/scene/Scene.h"

namespace engine {

class VertexAnimator;
class VertexAnimationSet;

class VertexAnimationSystem final : public SceneSystem {
public:
    explicit VertexAnimationSystem(Scene& scene) : _scene(scene) {}

    void LateFrame(float dtSeconds) override;

    int playingCount() const { return int(_players.size()); }
    // The batch that draws `set`, or null when none has played in this scene.
    const InstancedBatch* BatchOf(const VertexAnimationSet* set) const;

private:
    friend class VertexAnimator;
    void Add(VertexAnimator& player);
    void Remove(VertexAnimator& player);
    InstancedBatch& BatchFor(const VertexAnimationSet& set);

    Scene& _scene;
    std::vector<VertexAnimator*> _players;  // in play; each knows its index (_slot)
    struct SetBatch {
        const VertexAnimationSet* set;
        InstancedBatch* batch;
        Vector3 lo, hi;  // this frame's copies' origins, world
        float scale;     // their largest scale
    };
    std::vector<SetBatch> _batches;
};

}  // namespace engine
