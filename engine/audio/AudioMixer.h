// Our software mixer: sums overlapping one-shot voices into interleaved float frames at the
// device's rate, resampling each clip, then limits the sum so it never leaves -1..1.
// Not thread-safe by itself: the speaker backend calls Play and Mix under the audio device lock.
// A voice's clip reference is dropped only by Play or ReleaseFinished (the game's thread), so the
// audio thread never frees memory.
#pragma once

#include <array>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int MAX_VOICES = 32;  // plays beyond this replace the voice nearest its end
    static constexpr float KNEE = 0.75f;   // sums below this pass untouched; above, a soft limit

    AudioMixer(int outputSampleRate, int channels);

    // Starts `clip` at `volume` (0..1, clamped). Clips of any sample rate.
    void Play(const AudioClipPtr& clip, float volume);
    // Writes `frames` interleaved frames (frames × channels floats) into `out`, overwriting it.
    void Mix(float* out, int frames);
    // Drops the clip references of voices that have finished playing.
    void ReleaseFinished();

    void SetMasterVolume(float volume);  // 0..1, clamped; scales every voice
    float masterVolume() const { return _masterVolume; }
    int activeVoices() const;
    int outputSampleRate() const { return _outputRate; }
    int channels() const { return _channels; }

    // The limiter on one summed sample: identity up to KNEE, then a smooth curve that approaches
    // but never reaches 1. Odd, monotonic, continuous in value and slope.
    static float Limit(float sum);

private:
    struct Voice {
        AudioClipPtr clip;  // kept until the game thread releases it
        const float* samples = nullptr;
        size_t length = 0;    // samples in the clip
        double position = 0;  // read position in clip samples
        double step = 1;      // clip samples per output frame
        float volume = 0;
        bool playing = false;
    };

    int _outputRate;
    int _channels;
    float _masterVolume = 1;
    std::array<Voice, MAX_VOICES> _voices;
};

}  // namespace engine
