// The log console, the error popup and the frame counter, in the scenes' own diagnostics set.
#include "content/Diagnostics.h"

#include <gtest/gtest.h>

#include "content/UiKit.h"
#include "game/ui/FPS.h"
#include "game/ui/LogGUI.h"
#include "game/ui/UIError.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace game;

namespace {

// Sends lines through Log and frames through the harness, then checks how the diagnostics objects
// on a bare canvas respond. A warning just adds a console line, while an error or exception also
// shows the popup and sets the time scale to 0 until its back button is clicked. SetUp has to step
// a frame before a test logs, since the popup subscribes in its first run, and it empties the
// console afterwards so that counts start from zero.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.LoadFixture([](Scene&) {
            content::ui::Canvas("Canvas");
            content::BuildDiagnostics();
        });
        h.Step();  // first runs: the popup subscribes
        console = h.scene().FindObjectOfType<LogGUI>();
        ASSERT_NE(console, nullptr);
        console->logs.clear();  // whatever loading logged
    }
    // Copies the messages out of the entries ShownLogs points to, so a test compares what is
    // listed after collapsing and not the raw logs.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const LogGUI::Log* l : console->ShownLogs()) out.push_back(l->message);
        return out;
    }
    test::SceneHarness h;
    LogGUI* console = nullptr;
};

}  // namespace

TEST_F(DiagnosticsTest, AWarningIsAYellowLineAndAnErrorARedOneThatStopsTheGameUntilDismissed) {
    UIError& popup = *UIError::_instance;
    Log::Warning("low on water");
    EXPECT_FALSE(popup.IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    Log::Error("crate without items");
    ASSERT_EQ(console->logs.size(), 2u);
    EXPECT_EQ(console->logs[0].type, LogType::Warning);
    EXPECT_EQ(LogGUI::logTypeColors().at(LogType::Warning), Color(1, 235.0f / 255, 4.0f / 255, 1));
    EXPECT_EQ(LogGUI::logTypeColors().at(console->logs[1].type), Color(1, 0, 0, 1));
    EXPECT_TRUE(popup.IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(popup.content->text, console->logs[1].stackTrace) << "the popup shows where, not what";
    EXPECT_NE(popup.content->text.find("TestBody"), std::string::npos) << "the trace names the functions:\n"
                                                                       << popup.content->text;
    popup.back->Click();
    EXPECT_FALSE(popup.IsShown());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(DiagnosticsTest, DismissingRestoresTheTimeScaleBeforeTheFirstErrorEvenAfterSeveral) {
    struct Case {
        float before;
        int errors;
    };
    // The case that starts at 0 proves that the old scale comes back and not a fixed 1. The cases
    // with several errors fail if a later error records the scale again, because by then it is
    // already 0. One click must dismiss them all.
    for (Case c : {Case{1, 1}, Case{0, 1}, Case{1, 3}, Case{0.5f, 2}}) {
        Time::SetTimeScale(c.before);  // 0: the settings sheet had stopped the game
        for (int i = 0; i < c.errors; ++i) Log::Exception("thrown " + std::to_string(i));
        UIError::_instance->back->Click();
        EXPECT_FLOAT_EQ(Time::timeScale(), c.before) << c.errors << " errors from " << c.before;
    }
}

TEST_F(DiagnosticsTest, TheConsoleListsEveryLineCollapsesRepeatsTrimsWhenAskedAndClears) {
    for (const char* m : {"A", "A", "B", "A"}) Log::Info(m);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "A", "B", "A"}));
    console->collapse = true;
    // Collapsing merges neighbours only: the first two A lines become one, but the last A stays
    // because B stands between them.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"A", "B", "A"}));

    console->logs.clear();
    console->maxLogs = 1000;
    // The limit is 1000 and 1001 lines arrive, so exactly one, the oldest, "0", is dropped and "1"
    // moves to the front.
    for (int i = 0; i < 1001; ++i) Log::Info(std::to_string(i));
    ASSERT_EQ(console->logs.size(), 1000u) << "the scenes keep the newest thousand";
    EXPECT_EQ(console->logs.front().message, "1");
    EXPECT_EQ(console->logs.back().message, "1000");

    console->restrictLogCount = false;
    for (int i = 0; i < 5; ++i) Log::Info("more");
    EXPECT_EQ(console->logs.size(), 1005u) << "unrestricted, nothing is dropped";
    console->logs.clear();  // what the clear button does
    Log::Info("after");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"after"}));
}

TEST_F(DiagnosticsTest, BackQuoteTogglesTheConsoleAndAShakeOpensIt) {
    EXPECT_FALSE(console->visible);
    h.PressKey(KeyCode::BackQuote);
    EXPECT_TRUE(console->visible);
    h.Step(3);  // drawn in the passes while visible
    h.PressKey(KeyCode::BackQuote);
    EXPECT_FALSE(console->visible);

    Input::FeedAcceleration({1.2f, 1.2f, -0.5f});  // squared length 3.13 > 3
    h.Step();
    EXPECT_TRUE(console->visible);
    // Back to a resting reading, squared length 1, before the key closes the console; otherwise
    // the shake could open it again.
    Input::FeedAcceleration({0, 0, -1});
    h.PressKey(KeyCode::BackQuote);
    EXPECT_FALSE(console->visible);
    // 1 + 1 + 1 is 3, and the threshold has to be passed, not just reached.
    Input::FeedAcceleration({1, 1, -1});  // exactly 3: not a shake
    h.Step();
    EXPECT_FALSE(console->visible);
    Input::FeedAcceleration({0, 0, -1});
}

TEST_F(DiagnosticsTest, TheConsoleWindowTakesHalfTheScreenLessItsMargins) {
    Screen::SetSize(1921, 1081);
    // A new console is made after the resize, and its rectangle is read without stepping a frame,
    // so it must be set on creation. Half of 1921 with the fraction dropped is 960, less two
    // margins of 20 gives 920; the height is 1081 - 40 = 1041. The odd width shows up a half pixel
    // that was kept.
    LogGUI* fresh = GameObject::Create("Console2")->AddComponent<LogGUI>();
    EXPECT_EQ(fresh->windowRect, Rect(20, 20, 920, 1041));
}

TEST_F(DiagnosticsTest, TheFrameCounterShowsTheRealRateTwiceASecondWhileTheGameIsStopped) {
    FPS& counter = *h.scene().FindObjectOfType<FPS>();
    // With game time stopped, the counter can refresh only if it measures real frame time.
    Time::SetTimeScale(0);
    h.SetFrameSeconds(1.0f / 60);
    // 31 frames of 1/60 s are about 0.52 s, just past a half-second refresh.
    h.Step(31);  // past the first refresh (which also counted the frame it started in)
    std::string first = counter.fpsTarget->text;
    EXPECT_FALSE(first.empty());
    h.Step(30);  // half a second more: the next refresh
    EXPECT_NEAR(counter.fps, 60, 0.5f);
    EXPECT_EQ(counter.fpsTarget->text, "60.0 FPS");
    h.SetFrameSeconds(1.0f / 20);
    // 22 frames of 1/20 s are 1.1 s, enough for two refreshes, so the last one covers new frames
    // alone.
    h.Step(22);  // the first refresh at the new rate may still hold frames of the old one
    EXPECT_NEAR(counter.fps, 20, 0.5f);
    Time::SetTimeScale(1);
}
