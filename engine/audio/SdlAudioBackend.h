// The speaker: an SDL2 audio device fed by our AudioMixer. Installed by the desktop window path
// only; headless runs and tests keep the recording backend and need no sound device.
#pragma once

#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Opens the default output device (float samples, stereo, about 21 ms of buffer). Returns null,
    // with one log line naming the reason, when there is no sound device.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void PlayOneShot(const AudioClipPtr& clip, float volume) override;
    void SetPaused(bool paused) override;
    void SetMasterVolume(float volume);  // 0..1
    int sampleRate() const { return _mixer.outputSampleRate(); }
    int activeVoices() const;

private:
    SdlAudioBackend(unsigned device, int sampleRate, int channels);
    static void Callback(void* self, unsigned char* stream, int bytes);

    unsigned _device;  // SDL_AudioDeviceID
    AudioMixer _mixer;
};

}  // namespace engine
