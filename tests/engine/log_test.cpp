#include <gtest/gtest.h>

#include "engine/log/Log.h"

using namespace engine;

TEST(Log, HandlerWritesAndSubscribersReceiveMessageTraceAndKind) {
    Log::ResetForTests();
    std::vector<std::string> written;
    Log::SetHandler([&](LogType t, std::string_view m) { written.push_back(std::string(Log::TypeName(t)) + ":" + std::string(m)); });
    struct Got {
        std::string message, trace;
        LogType type;
    };
    std::vector<Got> got;
    int id = Log::Subscribe([&](const std::string& m, const std::string& trace, LogType t) { got.push_back({m, trace, t}); });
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
    EXPECT_EQ(written.back(), "info:echo");
    Log::ResetForTests();
}
