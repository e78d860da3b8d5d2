/*
 * Holds one figure's clip and clip time, and joins or leaves the scene's VertexAnimationSystem as
 * it is enabled or disabled. While joined, the system advances the time and reads CurrentFrame,
 * which asks the shared set for the rows.
 */
#include "engine/anim/VertexAnimator.h"

#include "engine/anim/VertexAnimationSystem.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

// The clip, time and slot keep their initial values: a copied _slot would make Add take the clone
// for one already listed.
VertexAnimator::VertexAnimator(const VertexAnimator& o)
    : Component(o), animations(o.animations), _defaultClip(o._defaultClip) {}

bool VertexAnimator::ValidClip(int index, const char* operation) const {
    int count = animations ? animations->clipCount() : 0;
    if (index >= 0 && index < count) return true;
    Log::Error(std::string("VertexAnimator.") + operation + " on '" + gameObject()->name + "': clip " +
               std::to_string(index) + " of " + std::to_string(count));
    return false;
}

void VertexAnimator::Play(int index) {
    if (!ValidClip(index, "Play")) return;
    _clip = index;
    _time = 0;
}

void VertexAnimator::SetDefaultClip(int index) {
    if (!ValidClip(index, "SetDefaultClip")) return;
    _defaultClip = index;
    if (_clip < 0) Play(index);
}

VertexAnimationFrame VertexAnimator::CurrentFrame() const {
    if (!animations || _clip < 0) return {};
    return animations->Sample(_clip, _time);
}

void VertexAnimator::OnEnable() {
    // A default clip out of range is passed over without a log line, leaving the clip and time as
    // they were.
    if (animations && _defaultClip >= 0 && _defaultClip < animations->clipCount()) {
        _clip = _defaultClip;
        _time = 0;
    }
    scene()->System<VertexAnimationSystem>().Add(*this);
}

void VertexAnimator::OnDisable() {
    if (auto* system = scene()->FindSystem<VertexAnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
