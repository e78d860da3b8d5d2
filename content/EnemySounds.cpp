#include "content/EnemySounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/SynthKit.h"

namespace content {

namespace {
using namespace synth;

// A growl (a buzzy 90-130 Hz tone roughened by noise) that ends in a swipe of filtered noise and a
// low thud, about 0.45 s; most of its energy is 150 Hz-2 kHz, which small speakers carry.
engine::AudioClipPtr Strike() {
    const float length = 0.45f;
    std::vector<float> s(size_t(length * RATE));
    Noise noise{0x51ED270Bu};
    double phase = 0, thud = 0;
    float low = 0, band = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float f = 95 + 35 * std::sin(TWO_PI * 7 * t) + 40 * t;
        phase += f / RATE;
        float saw = 2 * float(phase - std::floor(phase)) - 1;
        float n = noise();
        float growl = (0.6f * saw + 0.4f * saw * n) * std::min(1.0f, t / 0.03f) * std::exp(-3.0f * t);
        // The swipe: band-passed noise rising in after 0.18 s.
        low += 0.18f * (n - low);
        band += 0.5f * ((n - low) - band);
        float swipeT = t - 0.18f;
        float swipe = swipeT > 0 ? band * std::exp(-9 * swipeT) * std::min(1.0f, swipeT / 0.02f) : 0;
        float thudT = t - 0.25f;
        if (thudT > 0) thud += (80 - 60 * thudT) / RATE;
        float hit = thudT > 0 ? std::sin(TWO_PI * float(thud)) * std::exp(-18 * thudT) : 0;
        s[i] = std::clamp(0.55f * growl + 0.7f * swipe + 0.6f * hit, -1.0f, 1.0f);
    }
    return engine::AudioClip::Create("enemy strike", std::move(s), RATE);
}

// Steel jaws: a sharp noise click and two inharmonic ringing partials, 0.3 s.
engine::AudioClipPtr Spikes() {
    const float length = 0.3f;
    std::vector<float> s(size_t(length * RATE));
    Noise noise{0x2F6B1A3Cu};
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float click = noise() * std::exp(-120 * t);
        float ring = 0.5f * std::sin(TWO_PI * 1840 * t) * std::exp(-14 * t) +
                     0.3f * std::sin(TWO_PI * 2710 * t) * std::exp(-20 * t);
        s[i] = std::clamp(0.7f * click + 0.5f * ring * std::min(1.0f, t / 0.002f), -1.0f, 1.0f);
    }
    return engine::AudioClip::Create("trap spikes", std::move(s), RATE);
}

// Mains buzz with crackle: a 100 Hz square softened, gated by random sparks, 0.35 s.
engine::AudioClipPtr Zap() {
    const float length = 0.35f;
    std::vector<float> s(size_t(length * RATE));
    Noise noise{0x7A11C0DEu};
    float spark = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float buzz = std::tanh(3 * std::sin(TWO_PI * 100 * t)) * 0.5f + 0.25f * std::sin(TWO_PI * 300 * t);
        float n = noise();
        if (n > 0.995f) spark = 1;
        spark *= 0.995f;
        float env = std::min(1.0f, t / 0.01f) * std::max(0.0f, 1 - t / length);
        s[i] = std::clamp((0.5f * buzz + 0.6f * spark * noise()) * env, -1.0f, 1.0f);
    }
    return engine::AudioClip::Create("trap zap", std::move(s), RATE);
}
}  // namespace

const EnemySounds& GameEnemySounds() {
    static const EnemySounds sounds{Strike(), Spikes(), Zap()};
    return sounds;
}

}  // namespace content
