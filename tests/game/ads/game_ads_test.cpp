// The game scene's video ads, driven through the HUD's button against the local house-ad service:
// the rewarded/full-screen alternation, the no-network hint, the time scale on a failed rewarded
// load, the log levels of a show with nothing loaded, videos held back by a dialog, and account
// settings that never reach the log.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/ads/LocalAdService.h"
#include "game/ads/AdsAccount.h"
#include "game/ads/GameAds.h"
#include "game/ui/UIHint.h"
#include "game/ui/UILeft.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;
using namespace engine::ads;
using namespace game;

namespace {

// Each test starts in a freshly loaded game scene over its own ad service. Members are destroyed
// in reverse order, so the harness, declared first, goes last.
class GameAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        UseService(LocalAdMode::Fill);
        h.Load(content::GAME_SCENE);
        ads = h.scene().FindObjectOfType<GameAds>();
        ASSERT_NE(ads, nullptr);
        ASSERT_TRUE(ads->play);
        h.Step();
    }
    // Runs before the members are destroyed, so the harness still exists; local must not be used
    // afterwards.
    void TearDown() override { AdManager::Install(nullptr); }

    void UseService(LocalAdMode mode) {
        LocalAdSettings s;
        s.mode = mode;
        // The times fit the helpers: 0.3 s for the answer plus 0.2 s for caching is 0.5 s, inside
        // the 0.6 s of Answer. Zero jitter keeps that sum fixed.
        s.latencySeconds = 0.3f;
        s.latencyJitterSeconds = 0;
        s.cacheSeconds = 0.2f;
        s.videoSeconds = 2;
        s.skipAfterSeconds = 1;
        auto service = std::make_unique<LocalAdService>(s);
        // Taken before the move, which leaves service empty; the pointer holds just while the
        // service stays installed.
        local = service.get();
        AdManager::Install(std::move(service));
    }
    void Tap(const Button& b) { h.Tap(b.GetComponent<RectTransform>()->GetScreenRect().Center()); }
    void Press() { Tap(*ads->play); }
    // Long enough for any answer of the quick service, and for its video to start.
    void Answer() {
        local->WaitUntilIdle();
        h.RunSeconds(0.6f);
    }
    HouseAdView* Video() const {
        if (HouseAdView* v = local->ViewOnScreen(HouseAdFormat::RewardedVideo)) return v;
        return local->ViewOnScreen(HouseAdFormat::FullScreenVideo);
    }
    // Waits out the skip time and leaves the video by its way out.
    void LeaveVideo() {
        HouseAdView* v = Video();
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_NE(v, nullptr);
        // Past the 1 s skip limit but short of the 2 s video's end. The time scale is 0 meanwhile,
        // so this relies on the ad's clock running on regardless.
        h.RunSeconds(1.1f);
        ASSERT_NE(v->WayOut(), nullptr);
        Tap(*v->WayOut());
        h.Step();
    }
    HouseAdFormat LastRequest() const { return local->requests().back().format; }

    test::SceneHarness h;
    // The count is static and decides which kind a press asks for, so the expected numbers hold
    // only from a start at 0.
    test::StaticGuard<int> count{GameAds::adsCount, 0};
    LocalAdService* local = nullptr;
    GameAds* ads = nullptr;
};

}  // namespace

TEST_F(GameAdsTest, PressesAlternateVideoKindsAndAFailedLoadTriesTheSameKindAgain) {
    struct Step {
        LocalAdMode mode;
        HouseAdFormat requested;
        int countAfter;
        bool plays;
    };
    // An even count asks for rewarded, an odd one for full screen, and the count rises only when a
    // video has loaded. After row two it is 2; NoFill and Error leave it there, so rows three to
    // five all ask for rewarded.
    const Step steps[] = {
        {LocalAdMode::Fill, HouseAdFormat::RewardedVideo, 1, true},
        {LocalAdMode::Fill, HouseAdFormat::FullScreenVideo, 2, true},
        {LocalAdMode::NoFill, HouseAdFormat::RewardedVideo, 2, false},
        {LocalAdMode::Error, HouseAdFormat::RewardedVideo, 2, false},
        {LocalAdMode::Fill, HouseAdFormat::RewardedVideo, 3, true},
        {LocalAdMode::Slow, HouseAdFormat::FullScreenVideo, 3, false},  // still on its way after 0.6 s
    };
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(i++);
        local->SetMode(s.mode);
        Press();
        ASSERT_FALSE(local->requests().empty());
        EXPECT_EQ(LastRequest(), s.requested);
        EXPECT_EQ(ads->playText->text, ads->loadingCaption);
        Answer();
        EXPECT_EQ(ads->loading(), s.mode == LocalAdMode::Slow) << "an answer, good or bad, ends the wait";
        EXPECT_EQ(GameAds::adsCount, s.countAfter);
        EXPECT_EQ(Video() != nullptr, s.plays);
        if (s.plays) {
            EXPECT_EQ(Time::timeScale(), 0) << "the game stands still under a video";
            LeaveVideo();
            EXPECT_EQ(Time::timeScale(), 1);
            EXPECT_FALSE(ads->rewardAd || ads->fullScreenVideoAd) << "a closed video clears its field";
        }
    }
    EXPECT_EQ(local->permissionRequests(), 6) << "every load asks for the permissions";

    const AdsAccount& account = AdsAccount::Current();
    // The last request is the Slow row's, a full-screen one. Its slot is read before the next load
    // adds to the list.
    const AdSlot& fullScreen = local->requests().back().slot;
    EXPECT_EQ(fullScreen.codeId, account.fullScreenVideoSlotId);
    EXPECT_TRUE(fullScreen.userId.empty());
    EXPECT_EQ(fullScreen.orientation, AdOrientation::Horizontal);
    local->SetMode(LocalAdMode::Fill);
    // Called directly because the count is 3, and a press would ask for full screen.
    ads->LoadRewardAd();
    const AdSlot& reward = local->requests().back().slot;
    EXPECT_EQ(reward.codeId, account.rewardVideoSlotId);
    EXPECT_EQ(reward.userId, account.userId);
    EXPECT_EQ(reward.mediaExtra, account.mediaExtra);
    EXPECT_TRUE(reward.supportDeepLink);
    EXPECT_EQ(reward.imageAcceptedWidth, 1080);
    EXPECT_EQ(reward.imageAcceptedHeight, 1920);
}

TEST_F(GameAdsTest, WithoutNetworkEachPressShowsTheHintAndRequestsNothing) {
    App::SetInternetReachability(NetworkReachability::NotReachable);
    GameObject& toast = *UIHint::_instance->show2;
    // The second round starts with the toast hidden again, so it proves that the hint comes back.
    for (int press = 0; press < 2; ++press) {
        Press();
        EXPECT_TRUE(toast.ActiveSelf());
        EXPECT_EQ(UIHint::_instance->content2->text, ads->noNetworkText);
        h.RunSeconds(2.1f);
        EXPECT_FALSE(toast.ActiveSelf());
    }
    EXPECT_TRUE(local->requests().empty());
    EXPECT_EQ(GameAds::adsCount, 0);
}

TEST_F(GameAdsTest, FailedLoadsRestoreTimeOnTheRewardedPathOnly) {
    local->SetMode(LocalAdMode::Error);
    // Neither 0 nor 1, so restoring the scale can be told from leaving it alone or pausing.
    Time::SetTimeScale(0.5f);  // slowed, not paused
    ads->LoadRewardAd();
    Answer();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(h.problems().empty()) << "a rewarded load error is information";

    Time::SetTimeScale(0.5f);
    ads->LoadFullScreenVideoAd();
    Answer();
    EXPECT_NE(Time::timeScale(), 1) << "the full-screen path leaves the time alone (the error popup holds it)";
    ASSERT_EQ(h.problems().size(), 1u);
    EXPECT_NE(h.problems()[0].find("Full-screen video"), std::string::npos) << h.problems()[0];
    Time::SetTimeScale(1);
}

TEST_F(GameAdsTest, ShowingWithNothingLoadedOnlyLogs) {
    ads->ShowRewardAd();
    EXPECT_TRUE(h.problems().empty()) << "rewarded: information";
    ads->ShowFullScreenVideoAd();
    EXPECT_EQ(h.problems().size(), 1u) << "full screen: error";
    h.Step();
    EXPECT_EQ(Video(), nullptr);
    EXPECT_TRUE(local->requests().empty());
}

TEST_F(GameAdsTest, AVideoReadyWhileAQuestionWaitsStartsOnceItIsAnswered) {
    Press();
    bool answered = false;
    UIHint::Show1("Leave the game?", [&] { answered = true; });
    Answer();
    EXPECT_EQ(GameAds::adsCount, 1) << "the video is cached";
    EXPECT_EQ(Video(), nullptr) << "but waits for the question";
    // Cancelling leaves the callback uncalled, so answered stays false, yet it is enough to let
    // the held video start.
    Tap(*UIHint::_instance->cancel1);
    EXPECT_FALSE(answered);
    EXPECT_NE(Video(), nullptr);
    LeaveVideo();
}

TEST_F(GameAdsTest, ASettingsSheetOpenedDuringAVideoStillHoldsTheGameWhenItCloses) {
    Press();
    Answer();
    ASSERT_NE(Video(), nullptr);
    UILeft::Pause();  // the window lost the focus under the video
    ASSERT_TRUE(UILeft::IsOpen());
    LeaveVideo();
    // Closing a video normally puts the scale back to 1, as the alternation test shows; here the
    // open sheet must win.
    EXPECT_EQ(Time::timeScale(), 0) << "the sheet is still open: the game waits for the player";
}

TEST_F(GameAdsTest, PressingAgainWhileLoadingReplacesThePendingVideo) {
    Press();
    local->WaitUntilIdle();
    // Between the 0.3 s latency and the 0.5 s at which caching ends.
    h.RunSeconds(0.35f);  // the handle has come, the video is not cached yet
    // A copy of the handle, so the old video can still be asked after the second press replaces
    // the field.
    auto first = ads->rewardAd;
    ASSERT_TRUE(first);
    Press();
    EXPECT_TRUE(first->IsDisposed());
    Answer();
    EXPECT_EQ(GameAds::adsCount, 1) << "only the second video finished loading";
    ASSERT_NE(Video(), nullptr);
    EXPECT_NE(ads->rewardAd, first);
    LeaveVideo();
}

TEST_F(GameAdsTest, AccountSettingsNeverReachTheLog) {
    Press();  // rewarded, played to its end with a click on its bar
    Answer();
    HouseAdView* v = Video();
    ASSERT_NE(v, nullptr);
    v->Click();
    h.RunSeconds(2.1f);
    Tap(*v->WayOut());
    // The count is 1 now, so this press asks for full screen; the press after it, at 2, fails on
    // the rewarded path.
    Press();  // full screen
    Answer();
    LeaveVideo();
    local->SetMode(LocalAdMode::Error);
    Press();
    Answer();
    // Guards against an empty pass: with hardly any lines logged, the search below would prove
    // nothing.
    ASSERT_GT(h.logLines().size(), 10u);
    const AdsAccount& a = AdsAccount::Current();
    for (const std::string& line : h.logLines())
        for (const std::string* secret : {&a.rewardVideoSlotId, &a.fullScreenVideoSlotId, &a.userId, &a.mediaExtra})
            EXPECT_EQ(line.find(*secret), std::string::npos) << line;
}
