/*
 * Routes static play calls to the AudioSource that Awake caches, so Awake must have run first.
 */
#include "game/core/AudioManager.h"

namespace game {

void AudioManager::Awake() {
    _instance = this;
    _audio = GetComponent<AudioSource>();
}

void AudioManager::PlayOne(const AudioClipPtr& clip) { _instance->_audio->PlayOneShot(clip); }

void AudioManager::PlayOne3D(const AudioClipPtr& clip, Vector3 /*position*/) { PlayOne(clip); }

}  // namespace game
