#pragma once
// Building blocks of the game's synthesised sounds: every clip is mono float at RATE.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::synth {

constexpr int RATE = 44100;  // samples per second
constexpr float TWO_PI = 6.28318530718f;

// A noise source of its own, so the game's seeded random draws stay untouched; values in [-1, 1).
struct Noise {
    uint32_t state;
    float operator()() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1 << 24) * 2 - 1;
    }
};

// One-pole low-pass; `hz` is where it starts to roll off.
struct LowPass {
    float y = 0;
    float Step(float x, float hz) {
        float a = 1 - std::exp(-TWO_PI * hz / RATE);
        y += a * (x - y);
        return y;
    }
};

inline std::vector<float> Samples(float seconds) { return std::vector<float>(size_t(seconds * RATE)); }

// Attack and release in seconds; a smooth envelope keeps clips from clicking.
inline float Envelope(float t, float length, float attack, float release) {
    if (t < attack) return t / attack;
    if (t > length - release) return std::max(0.0f, (length - t) / release);
    return 1;
}

// Scales a clip so that its loudest sample is `peak`.
inline engine::AudioClipPtr Finish(const char* name, std::vector<float> s, float peak = 0.9f) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
    return engine::AudioClip::Create(name, std::move(s), RATE);
}

}  // namespace content::synth
