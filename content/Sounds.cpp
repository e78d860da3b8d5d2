#include "content/Sounds.h"

#include <cmath>
#include <vector>

#include <algorithm>
#include <cstdint>

namespace content {

namespace {
constexpr int RATE = 44100;
constexpr float TWO_PI = 6.28318530718f;

// Attack and release in seconds; a smooth envelope keeps clips from clicking.
float Envelope(float t, float length, float attack, float release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0f, (length - t) / release);
    return 1;
}

engine::AudioClipPtr NightHorn() {
    const float length = 2.6f;
    std::vector<float> s(size_t(length * RATE));
    double phase1 = 0, phase2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float f = 82.4f + 6 * std::sin(TWO_PI * 0.4f * t);  // E2 with a slow bend
        phase1 += f / RATE;
        phase2 += f * 1.5f / RATE;  // a fifth above
        float v = 0.55f * std::sin(TWO_PI * float(phase1)) + 0.25f * std::sin(TWO_PI * float(phase2));
        s[i] = v * Envelope(t, length, 0.8f, 1.2f) * 0.8f;
    }
    return engine::AudioClip::Create("night", std::move(s), RATE);
}

engine::AudioClipPtr Thump() {
    const float length = 0.28f;
    std::vector<float> s(size_t(length * RATE));
    uint32_t noise = 0x1234567u;  // own generator: the game's random draws stay untouched
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        noise = noise * 1664525u + 1013904223u;
        float n = float(noise >> 8) / float(1 << 24) * 2 - 1;
        phase += (140 - 260 * t) / RATE;  // pitch drops as it dies away
        float decay = std::exp(-t * 18);
        s[i] = (0.7f * std::sin(TWO_PI * float(phase)) + 0.35f * n * std::exp(-t * 40)) * decay;
    }
    return engine::AudioClip::Create("injured", std::move(s), RATE);
}

engine::AudioClipPtr FallingTone() {
    const float length = 1.8f;
    std::vector<float> s(size_t(length * RATE));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float f = 440 * std::pow(0.25f, t / length);  // two octaves down
        phase += f / RATE;
        float p = float(phase - std::floor(phase));
        float v = 0.5f * std::sin(TWO_PI * p) + 0.2f * (2 * p - 1);  // a little buzz
        s[i] = v * Envelope(t, length, 0.02f, 0.6f) * 0.7f;
    }
    return engine::AudioClip::Create("die", std::move(s), RATE);
}
}  // namespace

const Sounds& GameSounds() {
    static const Sounds sounds{NightHorn(), Thump(), FallingTone()};
    return sounds;
}

}  // namespace content
