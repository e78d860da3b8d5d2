#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/gpu/SoftwareRendererThreads.h"

using engine::gpu::SoftwareRendererThreads;

namespace {
// Puts LP_NUM_THREADS back as it was, so that later GL contexts in this process see the user's.
class EnvironmentGuard {
public:
    EnvironmentGuard() {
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
        int threads;
    } cases[] = {{0, 2}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {8, 4}, {15, 4}, {128, 4}};
    for (const Case& c : cases) EXPECT_EQ(SoftwareRendererThreads::Choose(c.cores), c.threads) << c.cores << " cores";
}

TEST(SoftwareRendererThreads, SetsThePoolOnlyWhereTheUserHasNot) {
    EnvironmentGuard guard;
    setenv(SoftwareRendererThreads::VARIABLE, "7", 1);
    EXPECT_EQ(SoftwareRendererThreads::Apply(), 7);
    EXPECT_STREQ(std::getenv(SoftwareRendererThreads::VARIABLE), "7") << "the user's choice stands";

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
