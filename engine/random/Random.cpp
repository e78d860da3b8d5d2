/*
 * Derives integer and float draws from one shared 128-bit state, which every draw steps forward.
 * Reseeding replaces all four words, so the same seed followed by the same calls repeats the same
 * values. An empty integer range returns early without advancing the state.
 */
#include "engine/random/Random.h"

namespace engine {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t st = seed;
    for (auto& s : _s) s = SplitMix(st);
    if ((_s[0] | _s[1] | _s[2] | _s[3]) == 0) _s[0] = 1;  // the all-zero state is a fixed point
}

uint32_t Random::NextU32() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    // Taken before _s[1] changes below, because the last xor needs its old value.
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, as the span can exceed int. For 0 to 10, a draw of 0x80000000
    // gives (2^31 * 10) >> 32 = 5.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Lemire's multiply-shift: unbiased enough for play, no division.
    uint64_t r = (uint64_t(NextU32()) * span) >> 32;
    return int(int64_t(minInclusive) + int64_t(r));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
    return float(NextU32() >> 8) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
