#include "content/WeaponSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/SynthKit.h"

namespace content {

namespace {
using namespace synth;

// A gunshot: a crack of bright noise in the first milliseconds, a body of low-passed noise that
// decays, a falling sine boom under it, and a tail that stands for the open air around the shooter.
struct Report {
    float length;     // seconds
    float crackMs;    // length of the bright crack
    float bodyHz;     // low-pass of the body noise
    float bodyDecay;  // per second
    float boomHz;     // start pitch of the boom, falling an octave
    float boomGain;
    float tailGain;  // the rumble after the shot
    float tailDecay;
};

engine::AudioClipPtr Gunshot(const char* name, const Report& r, uint32_t seed) {
    std::vector<float> s = Samples(r.length);
    Noise noise{seed};
    LowPass body, tail, crackSmooth;
    double boomPhase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float n = noise();
        float attack = std::min(1.0f, t / 0.0008f);
        float crack = t < r.crackMs / 1000 ? (n - crackSmooth.Step(n, 2500)) * (1 - t / (r.crackMs / 1000)) : 0;
        float b = body.Step(n, r.bodyHz * (1 + 3 * std::exp(-t * 40))) * std::exp(-t * r.bodyDecay);
        boomPhase += r.boomHz * std::pow(0.5f, t / 0.12f) / RATE;
        float boom = r.boomGain * std::sin(TWO_PI * float(boomPhase)) * std::exp(-t * 14);
        float rumble = r.tailGain * tail.Step(n, 700) * std::exp(-t * r.tailDecay) * std::min(1.0f, t / 0.03f);
        s[i] = attack * (1.4f * crack + 2.2f * b + boom + 3.0f * rumble);
    }
    return Finish(name, std::move(s));
}

// A mechanical click: a damped ring at `hz` with a tick of noise, starting at `at` seconds.
void Click(std::vector<float>& s, float at, float hz, float gain, float decay, Noise& noise) {
    size_t start = size_t(at * RATE);
    for (size_t i = start; i < s.size(); ++i) {
        float t = float(i - start) / RATE;
        float env = std::exp(-t * decay);
        if (env < 1e-3f) break;
        s[i] += gain * env * (0.7f * std::sin(TWO_PI * hz * t) + 0.5f * noise() * std::exp(-t * decay * 2));
    }
}

engine::AudioClipPtr EmptyClick() {
    std::vector<float> s = Samples(0.12f);
    Noise noise{0xC11C4u};
    Click(s, 0.0f, 3200, 1.0f, 260, noise);
    Click(s, 0.018f, 2100, 0.6f, 300, noise);
    return Finish("empty click", std::move(s), 0.7f);
}

engine::AudioClipPtr Reload() {
    std::vector<float> s = Samples(1.1f);
    Noise noise{0x4E10ADu};
    Click(s, 0.05f, 1400, 0.8f, 90, noise);  // magazine released
    // The magazine sliding out: a short scrape.
    LowPass scrape;
    for (size_t i = size_t(0.1f * RATE); i < size_t(0.28f * RATE); ++i) {
        float t = float(i) / RATE - 0.1f;
        s[i] += 0.25f * scrape.Step(noise(), 1800) * std::sin(3.14159f * t / 0.18f);
    }
    Click(s, 0.55f, 900, 1.0f, 70, noise);  // magazine seated
    Click(s, 0.58f, 2600, 0.5f, 200, noise);
    Click(s, 0.86f, 1800, 0.9f, 120, noise);  // bolt back
    Click(s, 0.95f, 1200, 1.0f, 80, noise);   // and home
    return Finish("reload", std::move(s), 0.75f);
}

engine::AudioClipPtr GunSelect() {
    std::vector<float> s = Samples(0.35f);
    Noise noise{0x5E1Eu};
    Click(s, 0.02f, 1600, 0.8f, 110, noise);
    Click(s, 0.16f, 1100, 1.0f, 90, noise);
    return Finish("gun select", std::move(s), 0.6f);
}

// A hollow wooden knock: low partials of a struck board.
engine::AudioClipPtr Knock(const char* name, float hz, float length, float peak, uint32_t seed) {
    std::vector<float> s = Samples(length);
    Noise noise{seed};
    LowPass grit;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float ring = 0.6f * std::sin(TWO_PI * hz * t) * std::exp(-t * 22) +
                     0.35f * std::sin(TWO_PI * hz * 2.76f * t) * std::exp(-t * 35) +
                     0.2f * std::sin(TWO_PI * hz * 5.4f * t) * std::exp(-t * 50);
        s[i] = std::min(1.0f, t / 0.001f) * (ring + 0.5f * grit.Step(noise(), 3000) * std::exp(-t * 60));
    }
    return Finish(name, std::move(s), peak);
}

engine::AudioClipPtr AxeSwing() {
    std::vector<float> s = Samples(0.42f);
    Noise noise{0xA8Eu};
    LowPass lo, hi;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float u = t / 0.42f;
        float swell = std::sin(3.14159f * std::pow(u, 0.7f));  // rises fast, falls slower
        float centre = 500 + 1700 * swell;                     // the pitch of the air rises with speed
        float n = noise();
        float band = lo.Step(n, centre * 1.6f) - hi.Step(n, centre * 0.6f);
        s[i] = band * swell * swell;
    }
    return Finish("axe swing", std::move(s), 0.8f);
}

engine::AudioClipPtr Eat() {
    std::vector<float> s = Samples(0.95f);
    Noise noise{0xEA7u};
    LowPass crunch;
    const float bites[] = {0.05f, 0.36f, 0.66f};
    for (float at : bites)
        for (size_t i = size_t(at * RATE); i < size_t((at + 0.2f) * RATE) && i < s.size(); ++i) {
            float t = float(i) / RATE - at;
            // Crisp grains: sparse spikes of noise in a fast-falling envelope.
            float n = noise();
            float grain = std::fabs(n) > 0.72f ? n : n * 0.15f;
            s[i] += (grain - crunch.Step(grain, 900)) * std::exp(-t * 16) * std::min(1.0f, t / 0.004f);
        }
    return Finish("eat", std::move(s), 0.7f);
}

engine::AudioClipPtr Drink() {
    std::vector<float> s = Samples(0.95f);
    const float gulps[] = {0.05f, 0.34f, 0.63f};
    for (float at : gulps) {
        double phase = 0;
        for (size_t i = size_t(at * RATE); i < size_t((at + 0.18f) * RATE) && i < s.size(); ++i) {
            float t = float(i) / RATE - at;
            float hz = 260 + 900 * t;  // a bubble rises in pitch as it closes
            phase += hz / RATE;
            float env = std::sin(3.14159f * t / 0.18f);
            s[i] += env * env * (std::sin(TWO_PI * float(phase)) + 0.3f * std::sin(TWO_PI * float(phase) * 2));
        }
    }
    return Finish("drink", std::move(s), 0.65f);
}

engine::AudioClipPtr HitEnemy() {
    std::vector<float> s = Samples(0.2f);
    Noise noise{0xB100Du};
    LowPass wet;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float thud = std::sin(TWO_PI * (300 - 500 * t) * t) * std::exp(-t * 25);
        s[i] = thud + 1.5f * wet.Step(noise(), 1400) * std::exp(-t * 35);
    }
    return Finish("hit enemy", std::move(s), 0.75f);
}

engine::AudioClipPtr HitOther() {
    std::vector<float> s = Samples(0.32f);
    Noise noise{0x41770u};
    LowPass smooth;
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        float t = float(i) / RATE;
        float n = noise();
        float crack = (n - smooth.Step(n, 1500)) * std::exp(-t * 90);
        phase += (2600 - 2400 * t) / RATE;  // the whine of a ricochet falls away
        float whine = 0.25f * std::sin(TWO_PI * float(phase)) * std::exp(-t * 9) * std::min(1.0f, t / 0.02f);
        s[i] = crack + whine;
    }
    return Finish("hit other", std::move(s), 0.55f);
}
}  // namespace

const WeaponSounds& GameWeaponSounds() {
    static const WeaponSounds sounds{
        Gunshot("pistol", {0.35f, 4, 2600, 28, 180, 0.25f, 0.10f, 9}, 0x9157u),
        Gunshot("revolver", {0.6f, 5, 2000, 18, 130, 0.5f, 0.16f, 6}, 0x4E7u),
        Gunshot("smg", {0.25f, 3, 3200, 40, 220, 0.2f, 0.06f, 14}, 0x5A6u),
        Gunshot("rifle", {0.6f, 4, 1800, 16, 110, 0.55f, 0.2f, 5}, 0x41F1Eu),
        Gunshot("machine gun", {0.75f, 5, 1300, 12, 85, 0.8f, 0.28f, 4}, 0x3A61u),
        EmptyClick(),
        Reload(),
        GunSelect(),
        Knock("axe select", 240, 0.25f, 0.5f, 0xAE5u),
        AxeSwing(),
        Eat(),
        Drink(),
        Knock("place", 210, 0.35f, 0.85f, 0x91ACEu),
        HitEnemy(),
        HitOther(),
    };
    return sounds;
}

}  // namespace content
