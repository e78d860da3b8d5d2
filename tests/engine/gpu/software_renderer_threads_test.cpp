/*
 * Checks how many threads the software renderer is given: Choose turns a core count into a pool
 * size, and Apply puts that size into an environment variable unless the user has set one. The
 * tests change process-wide state, the environment and the core affinity, so guard objects put
 * both back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/cpu/Cores.h"
#include "engine/gpu/SoftwareRendererThreads.h"
#include "tests/support/PinnedCores.h"

using engine::gpu::SoftwareRendererThreads;

namespace {
// Puts LP_NUM_THREADS back as it was, so that later GL contexts in this process see the user's.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
        // Copies the text, since the pointer from getenv may stop being valid once the variable is
        // changed. An empty optional means the variable was not set, which differs from set but
        // empty.
        if (const char* v = std::getenv(SoftwareRendererThreads::VARIABLE)) _saved = v;
    }
    ~EnvironmentGuard() {
        if (_saved) setenv(SoftwareRendererThreads::VARIABLE, _saved->c_str(), 1);
        else unsetenv(SoftwareRendererThreads::VARIABLE);
    }

private:
    std::optional<std::string> _saved;
};
}  // namespace

TEST(SoftwareRendererThreads, PoolIsTheCoreCountCappedAndNeverZero) {
    struct Case {
        unsigned cores;
        // A count of 0 gives 2 threads, and anything above 8 is held at 8.
        int threads;
    } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {6, 6}, {8, 8}, {15, 8}, {128, 8}};
    for (const Case& c : cases) EXPECT_EQ(SoftwareRendererThreads::Choose(c.cores), c.threads) << c.cores << " cores";
}

TEST(SoftwareRendererThreads, SetsThePoolOnlyWhereTheUserHasNot) {
    EnvironmentGuard guard;
    setenv(SoftwareRendererThreads::VARIABLE, "7", 1);
    EXPECT_EQ(SoftwareRendererThreads::Apply(), 7);
    EXPECT_STREQ(std::getenv(SoftwareRendererThreads::VARIABLE), "7") << "the user's choice stands";

    // Both states count as no choice by the user, so Apply must write its own number.
    for (bool empty : {false, true}) {
        if (empty) setenv(SoftwareRendererThreads::VARIABLE, "", 1);
        else unsetenv(SoftwareRendererThreads::VARIABLE);
        const int threads = SoftwareRendererThreads::Apply();
        EXPECT_GE(threads, 1);
        const char* now = std::getenv(SoftwareRendererThreads::VARIABLE);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(std::string(now), std::to_string(threads)) << (empty ? "empty" : "unset");
    }
}

// A process pinned to some cores (taskset, a container's CPU set) counts those, not the machine's.
TEST(SoftwareRendererThreads, CountsTheCoresTheProcessIsPinnedTo) {
    const int allowed = engine::test::PinnedCores::Allowed();
    ASSERT_GT(allowed, 0);
    EXPECT_EQ(engine::cpu::AllowedCores(), unsigned(allowed));
    if (allowed < 2) GTEST_SKIP() << "one core allowed: nothing narrower to pin to";
    for (int keep : {1, 2}) {
        // The pin lasts for one pass of the loop, so each width starts from the original affinity,
        // which the check after the loop confirms.
        engine::test::PinnedCores pin(keep);
        ASSERT_TRUE(pin.pinned());
        EXPECT_EQ(engine::cpu::AllowedCores(), unsigned(keep));
        // One and two cores lie below the cap, so the pool equals the count.
        EXPECT_EQ(SoftwareRendererThreads::Choose(engine::cpu::AllowedCores()), keep);
    }
    EXPECT_EQ(engine::cpu::AllowedCores(), unsigned(allowed)) << "the affinity was not put back";
}
