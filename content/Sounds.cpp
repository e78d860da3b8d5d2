#include "content/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/SynthKit.h"

namespace content {

namespace {
using namespace synth;

// Nightfall: a struck bell over a low horn. The bell's partials (200 Hz to 1.3 kHz) carry on small
// laptop and phone speakers, which do not reproduce the horn's 82 Hz fundamental.
engine::AudioClipPtr NightHorn() {
    const float length = 3.2f;
    std::vector<float> s(size_t(length * RATE));
    // Minor-third bell partials relative to the strike note, with their loudness and decay rate.
    struct Partial {
        float ratio, gain, decay;
    };
    constexpr Partial BELL[] = {{0.5f, 0.30f, 0.9f}, {1.0f, 0.45f, 1.4f},  {1.19f, 0.25f, 1.8f}, {1.5f, 0.18f, 2.2f},
                                {2.0f, 0.20f, 2.6f}, {2.52f, 0.10f, 3.5f}, {3.01f, 0.08f, 4.5f}, {4.16f, 0.05f, 6.0f}};
    constexpr float STRIKE_HZ = 311.1f;  // E flat 4
    double hornPhase1 = 0, hornPhase2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float bell = 0;
        for (const Partial& p : BELL)
            bell += p.gain * std::exp(-p.decay * t) * std::sin(TWO_PI * STRIKE_HZ * p.ratio * t);
        bell *= std::min(1.0f, t / 0.004f);                 // a 4 ms strike instead of a click
        float f = 82.4f + 6 * std::sin(TWO_PI * 0.4f * t);  // E2 with a slow bend
        hornPhase1 += f / RATE;
        hornPhase2 += f * 1.5f / RATE;  // a fifth above
        float horn = 0.55f * std::sin(TWO_PI * float(hornPhase1)) + 0.25f * std::sin(TWO_PI * float(hornPhase2));
        s[i] = 0.75f * bell + 0.22f * horn * Envelope(t, length, 0.8f, 1.4f);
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
        // The body is felt more than heard; the crack of grit and a 520 Hz knock carry on phones.
        float body = 0.45f * std::sin(TWO_PI * float(phase));
        float knock = 0.5f * std::sin(TWO_PI * 520 * t) * std::exp(-t * 30);
        float grit = 0.45f * n * std::exp(-t * 40);
        s[i] = 0.8f * (body + knock + grit) * decay;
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
        s[i] = v * Envelope(t, length, 0.02f, 0.6f) * 1.2f;
    }
    return engine::AudioClip::Create("die", std::move(s), RATE);
}
}  // namespace

const Sounds& GameSounds() {
    static const Sounds sounds{NightHorn(), Thump(), FallingTone()};
    return sounds;
}

}  // namespace content
