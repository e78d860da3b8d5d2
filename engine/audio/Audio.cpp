/*
 * Sends one-shot sounds to one process-wide backend, which is created as a recorder the first time
 * it is needed. A source filters out plays that are muted or paused and settles the final volume;
 * the recorder stamps each play it receives with game time, real time and frame number.
 */
#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _sampleRate(sampleRate) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), sampleRate);
}

void RecordingAudioBackend::PlayOneShot(const AudioClipPtr& clip, float volume) {
    _plays.push_back(Play{clip->name(), clip, volume, Time::time(), Time::realtimeSinceStartup(), Time::frameCount()});
}

int RecordingAudioBackend::CountOf(const std::string& clipName) const {
    return int(std::count_if(_plays.begin(), _plays.end(), [&](const Play& p) { return p.clip == clipName; }));
}

AudioBackend& Audio::Backend() {
    if (!_backend) _backend = std::make_unique<RecordingAudioBackend>();
    return *_backend;
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Null leaves no backend, so the next Backend() call builds a fresh recorder.
    _backend = std::move(backend);
    _paused = false;
}

void Audio::SetPaused(bool paused) {
    _paused = paused;
    Backend().SetPaused(paused);
}

// Going through Backend() means that asking for the recorder also creates it if no backend was
// set.
RecordingAudioBackend* Audio::Recorder() { return dynamic_cast<RecordingAudioBackend*>(&Backend()); }

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
    if (!clip) {
        Log::Error("AudioSource::PlayOneShot on '" + gameObject()->name + "': no clip");
        return;
    }
    // Tested after the clip, so a missing clip is logged even while muted. The product is clamped:
    // 0.8 at scale 1.5 plays at 1, not 1.2.
    if (mute || Audio::paused()) return;
    Audio::Backend().PlayOneShot(clip, std::clamp(volume * volumeScale, 0.0f, 1.0f));
}

}  // namespace engine
