/*
 * Checks the logger's two outputs, its handler and its subscribers, and the macros that log a
 * failed precondition or assertion. Each test sets a handler that stores lines in a local vector,
 * captured by reference, so Log::ResetForTests runs again once the logging is done: the handler
 * must not outlive the vector.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Log, HandlerWritesAndSubscribersReceiveMessageTraceAndKind) {
    Log::ResetForTests();
    std::vector<std::string> written;
    Log::SetHandler([&](LogType t, std::string_view m) {
        written.push_back(std::string(Log::TypeName(t)) + ":" + std::string(m));
    });
    struct Got {
        std::string message, trace;
        LogType type;
    };
    std::vector<Got> got;
    int id = Log::Subscribe([&](const std::string& m, const std::string& trace, LogType t) {
        got.push_back({m, trace, t});
    });
    Log::Info("hello");
    Log::Error("broken");
    Log::Exception("thrown");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].message, "broken");
    EXPECT_EQ(got[1].type, LogType::Error);
    EXPECT_FALSE(got[1].trace.empty()) << "errors carry a stack trace";
    EXPECT_EQ(got[2].type, LogType::Exception);
    EXPECT_EQ(written, (std::vector<std::string>{"info:hello", "error:broken", "exception:thrown"}));
    Log::Unsubscribe(id);
    Log::Warning("quiet");
    EXPECT_EQ(got.size(), 3u);
    // A subscriber that logs does not recurse.
    Log::Subscribe([&](const std::string&, const std::string&, LogType) { Log::Info("echo"); });
    Log::Info("once");
    // The message logged inside the subscriber still reaches the handler, and comes last, but is
    // not passed to the subscriber again, which would never end.
    EXPECT_EQ(written.back(), "info:echo");
    Log::ResetForTests();
}

namespace {
// Shows whether the macros evaluated their context argument; the test sets it to zero before its
// passing checks.
int contextsBuilt = 0;
std::string Context(const char* what) {
    ++contextsBuilt;
    return what;
}
int Halve(int value) {
    ENGINE_REQUIRE(value % 2 == 0, Context("Halve"), -1);
    return value / 2;
}
// Valid indices run from 0 to count - 1, so a count of 0 admits none; a failed check returns -1.
int Pick(int index, int count) {
    ENGINE_REQUIRE_INDEX(index, count, Context("Pick"), -1);
    return index;
}
// A void function gives the macro no return value, and a null target returns before the
// dereference.
void Increment(int* target) {
    ENGINE_REQUIRE(target != nullptr, "Increment");
    ++*target;
}
}  // namespace

TEST(Log, PreconditionsLogWhereAndWhyThenReturnTheStatedValue) {
    Log::ResetForTests();
    std::vector<std::string> errors;
    Log::SetHandler([&](LogType t, std::string_view m) {
        if (t == LogType::Error) errors.emplace_back(m);
    });
    contextsBuilt = 0;
    EXPECT_EQ(Halve(8), 4);
    EXPECT_EQ(Pick(0, 3), 0);
    EXPECT_EQ(Pick(2, 3), 2);
    EXPECT_EQ(contextsBuilt, 0) << "the context is built only when a check fails";
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(Halve(7), -1);
    ASSERT_EQ(errors.size(), 1u);
    // Searching back from position 0 can match only at the start, so this is a prefix test. It
    // stops before the line number, which moves with edits.
    EXPECT_EQ(errors[0].rfind("Halve: requires value % 2 == 0 (tests/engine/log_test.cpp:", 0), 0u) << errors[0];

    struct Case {
        int index, count;
        const char* expected;
    };
    for (Case c :
         {Case{-1, 3, "Pick: index -1 is out of range [0, 3)"}, Case{3, 3, "Pick: index 3 is out of range [0, 3)"},
          Case{0, 0, "Pick: index 0 is out of range [0, 0)"}}) {
        errors.clear();
        EXPECT_EQ(Pick(c.index, c.count), -1);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].rfind(c.expected, 0), 0u) << errors[0];
    }

    errors.clear();
    int n = 0;
    Increment(&n);
    Increment(nullptr);
    EXPECT_EQ(n, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("requires target != nullptr"), std::string::npos);
    Log::ResetForTests();
}

TEST(LogDeathTest, AssertStopsTheTestsAndLogsWhenToldToCarryOn) {
    ASSERT_TRUE(Log::StopOnAssert()) << "the test runner stops on a failed assertion";
    // The statement runs in a child process, so this one survives to go on. The pattern is a
    // regular expression, hence the escaped plus.
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3), "assertion failed: 1 \\+ 1 == 3 at tests/engine/log_test.cpp:[0-9]+");

    Log::ResetForTests();
    std::vector<std::string> asserts;
    Log::SetHandler([&](LogType t, std::string_view m) {
        if (t == LogType::Assert) asserts.emplace_back(m);
    });
    Log::SetStopOnAssert(false);
    ENGINE_ASSERT(2 > 3);
    ENGINE_ASSERT(3 > 2);
    // Restored before the checks below, because a failing ASSERT leaves the test at once and the
    // flag would stay off for later ones.
    Log::SetStopOnAssert(true);
    Log::ResetForTests();
    // One entry for two assertions: the one that holds logs nothing.
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_NE(asserts[0].find("2 > 3"), std::string::npos);
}
