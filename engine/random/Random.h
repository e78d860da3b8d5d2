// Seedable process-wide uniform random source (xoshiro128**).
// Integer ranges include the lower bound and exclude the upper one; equal bounds give the lower.
// Float ranges may return either end.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // 0..1, both ends possible
    static uint32_t NextU32();

private:
    static inline uint32_t _s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x12345678u};
};

}  // namespace engine
