// SDL stays in this file. SDL calls Callback on its audio thread while holding the device lock;
// the game thread takes the same lock around every mixer change.
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no sound device, playing silently (") + SDL_GetError() + ")");
        return nullptr;
    }
    // With no allowed changes SDL converts our format to the device's, so the mixer's rate is fixed.
    constexpr int RATE = 48000, CHANNELS = 2;
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(0, RATE, CHANNELS));
    SDL_AudioSpec want{}, have{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = CHANNELS;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = backend.get();
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Warning(std::string("Audio: could not open the sound device, playing silently (") + SDL_GetError() + ")");
        backend.reset();  // device 0: its destructor closes nothing
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    backend->_device = device;
    SDL_PauseAudioDevice(device, 0);
    return backend;
}

SdlAudioBackend::SdlAudioBackend(unsigned device, int sampleRate, int channels)
    : _device(device), _mixer(sampleRate, channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    if (_device == 0) return;
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Callback(void* self, unsigned char* stream, int bytes) {
    auto& mixer = static_cast<SdlAudioBackend*>(self)->_mixer;
    int frames = bytes / int(sizeof(float)) / mixer.channels();
    mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioBackend::PlayOneShot(const AudioClipPtr& clip, float volume) {
    if (!clip) return;
    SDL_LockAudioDevice(_device);
    _mixer.Play(clip, volume);
    SDL_UnlockAudioDevice(_device);
}

void SdlAudioBackend::SetPaused(bool paused) { SDL_PauseAudioDevice(_device, paused ? 1 : 0); }

void SdlAudioBackend::SetMasterVolume(float volume) {
    SDL_LockAudioDevice(_device);
    _mixer.SetMasterVolume(volume);
    SDL_UnlockAudioDevice(_device);
}

int SdlAudioBackend::activeVoices() const {
    SDL_LockAudioDevice(_device);
    int n = _mixer.activeVoices();
    SDL_UnlockAudioDevice(_device);
    return n;
}

}  // namespace engine
