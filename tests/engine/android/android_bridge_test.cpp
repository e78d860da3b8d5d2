// The desktop Android bridge: registered classes answer static fields, static and instance calls
// with their values; anything missing or of the wrong type is one error line and the null value.
#include <gtest/gtest.h>

#include "engine/android/DesktopAndroidBridge.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

namespace {

// Registers one class, whose static get hands out the same counter object on each call, and backs
// that object's add with the fixture's total. A test can therefore see state carried from one
// bridge call to the next.
class AndroidBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        AndroidBridge::Install(nullptr);  // a fresh stand-in
        auto counter = std::make_shared<DesktopJavaObject>("com.example.Counter");
        // Adds to the fixture's total through the captured this and returns the new sum, so the
        // lambda may only be called while the fixture lives.
        counter->Define("add", [this](std::span<const JavaValue> args) -> JavaValue {
            total += FromJava<int>(args[0], "add");
            return total;
        });
        DesktopJavaClass cls;
        cls.staticFields["name"] = std::string("counter");
        // Capturing the shared pointer by value keeps the counter alive after SetUp returns. The
        // cast gives the returned value the base peer type instead of the desktop one.
        cls.staticMethods["get"] = [counter](std::span<const JavaValue>) -> JavaValue {
            return std::static_pointer_cast<JavaObjectPeer>(counter);
        };
        DesktopAndroidBridge::Installed()->RegisterClass("com.example.Counters", std::move(cls));
    }
    void TearDown() override { AndroidBridge::Install(nullptr); }

    test::SceneHarness h;  // routes the log
    int total = 0;
};

}  // namespace

TEST_F(AndroidBridgeTest, RegisteredClassesAnswerFieldsAndCalls) {
    AndroidJavaClass counters("com.example.Counters");
    EXPECT_EQ(counters.GetStatic<std::string>("name"), "counter");
    AndroidJavaObject counter = counters.CallStatic<AndroidJavaObject>("get");
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter.ClassName(), "com.example.Counter");
    // The sum carries over between calls: 0 + 2 gives 2, then 2 + 3 gives 5.
    EXPECT_EQ(counter.Call<int>("add", 2), 2);
    EXPECT_EQ(counter.Call<int>("add", 3), 5);
    AndroidJavaObject activity =
        AndroidJavaClass(ANDROID_ACTIVITY_CLASS).GetStatic<AndroidJavaObject>(ANDROID_CURRENT_ACTIVITY_FIELD);
    EXPECT_TRUE(activity) << "the host activity is always there";
    EXPECT_TRUE(h.problems().empty());
}

TEST_F(AndroidBridgeTest, WhatIsMissingIsOneErrorLineAndTheNullValue) {
    AndroidJavaClass counters("com.example.Counters");
    AndroidJavaObject counter = counters.CallStatic<AndroidJavaObject>("get");
    struct Case {
        const char* what;
        std::function<bool()> nullAnswer;
        const char* logged;
    };
    // The null value depends on the type asked for: a false object, an empty string or 0.
    const Case cases[] = {
        {"unknown class", [] { return !AndroidJavaClass("com.example.Nope").GetStatic<AndroidJavaObject>("x"); },
         "no class"},
        {"unknown field", [&] { return counters.GetStatic<std::string>("nope").empty(); }, "no static field"},
        {"unknown static method", [&] { return counters.CallStatic<int>("nope") == 0; }, "no static method"},
        {"unknown method", [&] { return counter.Call<int>("nope") == 0; }, "no method"},
        {"call on null", [] { return AndroidJavaObject().Call<int>("add", 1) == 0; }, "null object"},
        {"wrong type", [&] { return counters.GetStatic<int>("name") == 0; }, "another type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Problems pile up over the loop, so each case is measured against the count just before
        // its call.
        size_t before = h.problems().size();
        EXPECT_TRUE(c.nullAnswer());
        // Stops the test on a wrong count, so that back() below reads the line this case added.
        ASSERT_EQ(h.problems().size(), before + 1);
        EXPECT_NE(h.problems().back().find(c.logged), std::string::npos) << h.problems().back();
    }
}
