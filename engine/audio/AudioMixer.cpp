/*
 * Mixes overlapping mono clips into interleaved float output, resampling each to the output rate.
 * Play claims a voice and Mix advances the playing ones, adds them up and limits the sum. Mix only
 * marks a voice as finished; its clip is let go by ReleaseFinished, which Play runs first, so
 * mixing itself never frees clip memory.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputSampleRate, int channels)
    : _outputRate(std::max(1, outputSampleRate)), _channels(std::max(1, channels)) {}

void AudioMixer::Play(const AudioClipPtr& clip, float volume) {
    // A rate of zero would give a step of zero, and the voice would never reach its end.
    if (!clip || clip->samples().empty() || clip->sampleRate() <= 0) return;
    ReleaseFinished();
    Voice* slot = nullptr;
    for (auto& v : _voices)
        if (!v.playing) {
            slot = &v;
            break;
        }
    if (!slot) {
        // Every voice busy: the one with the least left to play is the least missed.
        auto remaining = [](const Voice& v) { return (double(v.length) - v.position) / v.step; };
        // Remaining time is compared in output frames, not clip samples: 1000 samples left at step
        // 0.5 last 2000 frames.
        slot = &*std::min_element(_voices.begin(), _voices.end(),
                                  [&](const Voice& a, const Voice& b) { return remaining(a) < remaining(b); });
    }
    slot->clip = clip;
    // The raw pointer stays valid because the voice's own clip reference keeps the samples alive.
    slot->samples = clip->samples().data();
    slot->length = clip->samples().size();
    slot->position = 0;
    // Clip samples per output frame: a 22050 Hz clip on a 44100 Hz output advances 0.5 each frame.
    slot->step = double(clip->sampleRate()) / double(_outputRate);
    slot->volume = std::clamp(volume, 0.0f, 1.0f);
    slot->playing = true;
}

void AudioMixer::Mix(float* out, int frames) {
    std::fill(out, out + size_t(frames) * size_t(_channels), 0.0f);
    for (auto& v : _voices) {
        if (!v.playing) continue;
        float gain = v.volume * _masterVolume;
        for (int f = 0; f < frames; ++f) {
            size_t i = size_t(v.position);
            if (i >= v.length) {
                v.playing = false;
                break;
            }
            // Linear interpolation between neighbouring clip samples; the last one holds.
            float frac = float(v.position - double(i));
            float a = v.samples[i];
            float b = i + 1 < v.length ? v.samples[i + 1] : a;
            float s = (a + (b - a) * frac) * gain;
            float* frame = out + size_t(f) * size_t(_channels);
            for (int c = 0; c < _channels; ++c) frame[c] += s;
            v.position += v.step;
        }
        // A clip that ends exactly with the block is marked here, so it does not count as active
        // until the next Mix.
        if (size_t(v.position) >= v.length) v.playing = false;
    }
    for (size_t k = 0, n = size_t(frames) * size_t(_channels); k < n; ++k) out[k] = Limit(out[k]);
}

void AudioMixer::ReleaseFinished() {
    for (auto& v : _voices)
        if (!v.playing && v.clip) {
            v.clip.reset();
            v.samples = nullptr;
            v.length = 0;
        }
}

void AudioMixer::SetMasterVolume(float volume) { _masterVolume = std::clamp(volume, 0.0f, 1.0f); }

int AudioMixer::activeVoices() const {
    return int(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.playing; }));
}

float AudioMixer::Limit(float sum) {
    float a = std::fabs(sum);
    // Written as a negated test so that NaN, which fails every comparison, also lands here and
    // becomes silence.
    if (!(a > KNEE)) return std::isnan(sum) ? 0.0f : sum;
    // Above the knee: tanh keeps slope 1 at the knee and bends towards the ceiling of 1.
    constexpr float HEADROOM = 1.0f - KNEE;
    float limited = KNEE + HEADROOM * std::tanh((a - KNEE) / HEADROOM);
    // For large sums tanh rounds to 1 in float; the cap keeps the result below full scale.
    limited = std::min(limited, 0.99999f);
    return sum < 0 ? -limited : limited;
}

}  // namespace engine
