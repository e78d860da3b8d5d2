// A sound source component: plays one-shot clips at its volume. Several plays overlap.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    float volume = 1;  // 0..1, applied to every play
    bool mute = false;

    // Plays `clip` once at volume × volumeScale. A null clip is logged and ignored.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);
};

}  // namespace engine
