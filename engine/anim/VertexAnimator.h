// The baked vertex-animation player on an animated figure: plays the clips of its
// VertexAnimationSet by index, from their first frame, and falls back to its default clip whenever
// its object comes into play. Looping clips wrap; the others hold their last frame until another
// clip is played. Time runs in game time (still at time scale 0).
//
// Drawing: every enabled player on an active object is one copy in the instanced draw of its set
// (VertexAnimationSystem), so the figure needs no MeshRenderer, and hundreds of figures cost one
// draw call per set.
#pragma once

#include <memory>

#include "engine/anim/VertexAnimationSet.h"
#include "engine/scene/Component.h"

namespace engine {

class VertexAnimator final : public Component {
    ENGINE_COMPONENT(VertexAnimator)
public:
    VertexAnimator() = default;
    explicit VertexAnimator(std::shared_ptr<const VertexAnimationSet> set, int defaultClipIndex = 0)
        : animations(std::move(set)), _defaultClip(defaultClipIndex) {}

    std::shared_ptr<const VertexAnimationSet> animations;  // shared with clones

    // Starts clip `index` from its first frame, even if it is playing. An index outside the set's
    // clips is a programming error: logged, and the current clip goes on.
    void Play(int index);
    // The clip played when the object comes into play (and now, if nothing has played yet).
    void SetDefaultClip(int index);
    int defaultClip() const { return _defaultClip; }

    int currentClip() const { return _clip; }  // -1 before anything played
    float clipTime() const { return _time; }   // game seconds since the current clip started
    // The frames to draw now.
    VertexAnimationFrame CurrentFrame() const;

    // Animation step (VertexAnimationSystem): game seconds since the last step.
    void Advance(float seconds) { _time += seconds; }

protected:
    VertexAnimator(const VertexAnimator& other);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class VertexAnimationSystem;
    bool ValidClip(int index, const char* operation) const;

    int _defaultClip = 0;
    int _clip = -1;
    float _time = 0;
    int _slot = -1;  // place in the scene's VertexAnimationSystem while in play
};

}  // namespace engine
