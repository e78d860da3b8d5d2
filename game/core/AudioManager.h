// Plays short clips once on the scene's one shared sound source (the AudioSource on this object).
// Registered at creation, so every other component may use it from its first run on.
#pragma once

#include "game/core/Engine.h"

namespace game {

class AudioManager final : public Component {
    ENGINE_COMPONENT(AudioManager)
public:
    static inline Ref<AudioManager> _instance;

    // Plays `clip` once; plays overlap, nothing is queued or cut off.
    static void PlayOne(const AudioClipPtr& clip);
    // The same as PlayOne: the position is accepted and not used, so every sound is heard at the
    // same level wherever it happens.
    static void PlayOne3D(const AudioClipPtr& clip, Vector3 position);

    AudioSource* source() const { return _audio.Get(); }

protected:
    void Awake() override;

private:
    Ref<AudioSource> _audio;  // on the same object, taken at creation
};

}  // namespace game
