// The local house-ad service against the SDK contract: answers after their latency, on the frame
// thread at a frame boundary; every mode's answer; videos that stop the game's time and give it
// back; a way out of every format; the splash through the Android bridge; banners, dislikes and
// app downloads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/LocalAdService.h"
#include "engine/android/AndroidBridge.h"
#include "engine/app/MainThread.h"
#include "engine/gui/EventSystem.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace engine::ads;

namespace {

// Every callback as one line, with the thread it arrived on.
struct Journal {
    std::vector<std::string> events;
    // Sticky: one callback on a foreign thread sets it, and it stays set until the journal is
    // replaced.
    bool offThread = false;
    void Add(const std::string& e) {
        if (std::this_thread::get_id() != mainThread) offThread = true;
        events.push_back(e);
    }
    bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
    // Taken when a Journal is constructed, so `journal = {}` captures the thread again as well as
    // emptying the list. Reset it from the test's own thread, or the off-thread check compares
    // with the wrong one.
    std::thread::id mainThread = std::this_thread::get_id();
};

// A recorder keeps the ad it was given, and the ad keeps the recorder as its listener: the fixture
// makes them and breaks that loop when the test ends.
struct Recorder {
    virtual ~Recorder() = default;
    // Drops the ad handles the recorder holds. TearDown calls it through this base, so a new
    // recorder type that keeps handles must release them here.
    virtual void Forget() = 0;
};

// One object listens both for the load and for the playing video, so the journal holds both kinds
// of event in a single order that tests can compare as a list.
struct RewardRecorder final : Recorder, IRewardVideoAdListener, IRewardAdInteractionListener {
    explicit RewardRecorder(Journal& j) : j(j) {}
    void Forget() override { ad.reset(); }
    Journal& j;
    std::shared_ptr<RewardVideoAd> ad;
    void OnError(int code, const std::string&) override { j.Add("error " + std::to_string(code)); }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> a) override {
        ad = a;
        j.Add("loaded");
    }
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override { j.Add("express"); }
    void OnRewardVideoCached() override { j.Add("cached"); }
    void OnAdShow() override { j.Add("shown"); }
    void OnAdVideoBarClick() override { j.Add("bar"); }
    void OnAdClose() override { j.Add("closed"); }
    void OnVideoComplete() override { j.Add("completed"); }
    void OnVideoError() override { j.Add("video error"); }
    // The line carries the verdict and the amount, for example "verify true 1"; the reward's name
    // is left out.
    void OnRewardVerify(bool v, int amount, const std::string&) override {
        j.Add(std::string("verify ") + (v ? "true " : "false ") + std::to_string(amount));
    }
};

// Differs from the rewarded recorder in its events: a full-screen video can report a skip and has
// no reward to verify.
struct FullScreenRecorder final : Recorder, IFullScreenVideoAdListener, IFullScreenVideoAdInteractionListener {
    explicit FullScreenRecorder(Journal& j) : j(j) {}
    void Forget() override { ad.reset(); }
    Journal& j;
    std::shared_ptr<FullScreenVideoAd> ad;
    void OnError(int code, const std::string&) override { j.Add("error " + std::to_string(code)); }
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> a) override {
        ad = a;
        j.Add("loaded");
    }
    void OnExpressFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd>) override { j.Add("express"); }
    void OnFullScreenVideoCached() override { j.Add("cached"); }
    void OnAdShow() override { j.Add("shown"); }
    void OnAdVideoBarClick() override { j.Add("bar"); }
    void OnAdClose() override { j.Add("closed"); }
    void OnVideoComplete() override { j.Add("completed"); }
    void OnVideoError() override { j.Add("video error"); }
    void OnSkippedVideo() override { j.Add("skipped"); }
};

// Serves banners, interstitials, splashes, dislikes and downloads at once. Where two interfaces
// have a callback of the same name, the parameter list tells them apart: OnAdShow() belongs to an
// express ad and OnAdShow(int) to a splash, which is why the splash lines carry a prefix.
struct ExpressRecorder final : Recorder,
                               IExpressAdListener,
                               IExpressAdInteractionListener,
                               IDislikeInteractionListener,
                               ISplashAdListener,
                               ISplashAdInteractionListener,
                               IAppDownloadListener {
    explicit ExpressRecorder(Journal& j) : j(j) {}
    void Forget() override {
        ads.clear();
        splash.reset();
    }
    Journal& j;
    std::vector<std::shared_ptr<ExpressAd>> ads;
    std::shared_ptr<SplashAd> splash;
    void OnError(int code, const std::string&) override { j.Add("error " + std::to_string(code)); }
    void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& a) override {
        // A new load replaces the earlier handles, so a test that wants to keep an ad across loads
        // must copy its pointer out first.
        ads = a;
        j.Add("loaded " + std::to_string(a.size()));
    }
    void OnAdShow() override { j.Add("shown"); }
    void OnAdClicked() override { j.Add("clicked"); }
    void OnAdClose() override { j.Add("closed"); }
    void OnRenderSuccess(float, float) override { j.Add("rendered"); }
    void OnAdRemoved() override { j.Add("removed"); }
    void OnRenderFail(int code, const std::string&) override { j.Add("render fail " + std::to_string(code)); }
    void OnSelected(int option, const std::string&, bool) override { j.Add("dislike " + std::to_string(option)); }
    void OnShow() override { j.Add("dislike shown"); }
    void OnCancel() override { j.Add("dislike cancelled"); }
    void OnSplashAdLoad(std::shared_ptr<SplashAd> a) override {
        splash = a;
        j.Add("splash loaded");
    }
    void OnAdShow(int) override { j.Add("splash shown"); }
    void OnAdClicked(int type) override { j.Add("splash clicked " + std::to_string(type)); }
    void OnAdSkip() override { j.Add("splash skipped"); }
    void OnAdTimeOver() override { j.Add("splash time over"); }
    void OnIdle() override { j.Add("download idle"); }
    void OnDownloadActive(int64_t t, int64_t c, const std::string&, const std::string&) override {
        // Multiplying before the integer division keeps the fraction: 25 of 100 bytes gives 25 *
        // 100 / 100 = 25, while 25 / 100 first would give 0. The total must not be zero.
        j.Add("download " + std::to_string(c * 100 / t) + "%");
    }
    void OnDownloadPaused(int64_t, int64_t, const std::string&, const std::string&) override {
        j.Add("download paused");
    }
    void OnDownloadFailed(int64_t, int64_t, const std::string&, const std::string&) override {
        j.Add("download failed");
    }
    void OnDownloadFinished(int64_t, const std::string&, const std::string&) override { j.Add("download finished"); }
    void OnInstalled(const std::string&, const std::string&) override { j.Add("installed"); }
};

// A test calls Start itself, since the settings differ from case to case; it then loads through
// `loader`, advances time with Run and reads the journal. Views are reached through `local`, which
// is borrowed from the installed service.
class LocalAds : public ::testing::Test {
protected:
    // Short and exact times so that a test runs a few simulated seconds.
    static LocalAdSettings Quick(LocalAdMode mode = LocalAdMode::Fill) {
        // With no jitter the times add up exactly: a filled video is delivered at 0.5 s and cached
        // 0.25 s later, at 0.75 s, so Run(1) covers both. The skip time of 1 s lies well inside
        // the 3 s video, which leaves room to test before and after it.
        LocalAdSettings s;
        s.mode = mode;
        s.latencySeconds = 0.5f;
        s.latencyJitterSeconds = 0;
        s.slowLatencySeconds = 3;
        s.cacheSeconds = 0.25f;
        s.initSeconds = 0.1f;
        s.videoSeconds = 3;
        s.skipAfterSeconds = 1;
        s.splashSeconds = 2;
        s.downloadSeconds = 1;
        return s;
    }
    void Start(LocalAdSettings s = Quick()) {
        // The scene needs an event system, or the taps on an ad's buttons would have nothing to
        // dispatch them.
        h.LoadFixture([](Scene&) { GameObject::Create("EventSystem")->AddComponent<EventSystem>(); });
        auto service = std::make_unique<LocalAdService>(s);
        // The raw pointer is taken before the move empties `service`. It is valid while this
        // service stays installed; Install(nullptr) or another Start ends that.
        local = service.get();
        AdManager::Install(std::move(service));
        loader = AdManager::CreateAdNative();
    }
    void TearDown() override {
        // The recorders let go of their ads first, while the service is still installed. The
        // harness is alive too, because TearDown runs before the fixture's members are destroyed.
        for (auto& r : recorders) r->Forget();
        AdManager::Install(nullptr);
    }
    template <class R>
    std::shared_ptr<R> Make() {
        auto r = std::make_shared<R>(journal);
        recorders.push_back(r);
        return r;
    }

    // Frames until the worker's answers are posted and `seconds` of real time have passed.
    void Run(float seconds) {
        // Waiting first takes the worker's own speed out of the timing: its answer is already
        // posted, and the frames that follow decide when it is delivered.
        local->WaitUntilIdle();
        h.RunSeconds(seconds);
    }
    static AdSlot Slot(const char* id = "slot-1") {
        AdSlot s;
        s.codeId = id;
        return s;
    }
    void Tap(Button* b) {
        // A fatal assertion leaves only this helper. With a null button the failure is recorded,
        // no touch is sent and the calling test goes on.
        ASSERT_NE(b, nullptr);
        h.Tap(b->GetComponent<RectTransform>()->GetScreenRect().Center());
        h.Step();  // what the touch caused reaches the listeners at the next frame boundary
    }
    // A rewarded video loaded and cached.
    std::shared_ptr<RewardRecorder> CachedReward() {
        // Needs a service that fills the request, since the handle is used without a check. On
        // return the journal already holds "loaded" and "cached", which matters to tests that
        // compare the whole list.
        auto r = Make<RewardRecorder>();
        loader->LoadRewardVideoAd(Slot(), r);
        Run(1);
        r->ad->SetRewardAdInteractionListener(r);
        return r;
    }

    test::SceneHarness h;
    Journal journal;
    LocalAdService* local = nullptr;
    std::shared_ptr<AdNative> loader;
    // Holds the recorders until TearDown has made them forget their ads. They refer to `journal`
    // by reference and so must not outlive it.
    std::vector<std::shared_ptr<Recorder>> recorders;
};

}  // namespace

// The worker posts 0, 1 and 2, with 1 due half a second later. The first frame must therefore run
// 0 and 2, and 1 follows once its time has come.
TEST(MainThread, WorkPostedFromAnyThreadRunsOnTheFrameThreadOnceDueInPostingOrder) {
    test::SceneHarness h;
    h.LoadFixture([](Scene&) {});
    std::vector<int> ran;
    std::thread::id frameThread = std::this_thread::get_id();
    bool elsewhere = false;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            MainThread::Post(
                [&, i] {
                    elsewhere = elsewhere || std::this_thread::get_id() != frameThread;
                    ran.push_back(i);
                },
                i == 1 ? 0.5 : 0);
    });
    // Joined before the first frame, so the three entries are queued whatever the thread
    // scheduling, and `ran` is from here on touched by the frame thread alone.
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until a frame starts";
    h.Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 2})) << "the entry due later waits, the others keep their order";
    h.RunSeconds(0.5f);
    EXPECT_EQ(ran, (std::vector<int>{0, 2, 1}));
    EXPECT_FALSE(elsewhere);

    // The inner entry is due at once, yet must not run in the same pass; otherwise work that posts
    // itself again could hold a frame forever.
    MainThread::Post([&] { MainThread::Post([&] { ran.push_back(9); }); });
    h.Step();
    EXPECT_EQ(ran.size(), 3u) << "work posted while the queue runs waits for the next frame";
    h.Step();
    EXPECT_EQ(ran.back(), 9);
}

// Runs one request per row against a freshly installed service and checks three moments: inside
// the call, just before the latency ends, and after the answer is due.
TEST_F(LocalAds, EachModeAnswersAVideoRequestAfterItsLatencyOnTheFrameThread) {
    struct Case {
        const char* name;
        LocalAdMode mode;
        bool offline;
        const char* slot;
        float answerAfter;  // seconds
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fill", LocalAdMode::Fill, false, "slot-1", 0.5f, {"loaded", "cached"}},
        {"slow", LocalAdMode::Slow, false, "slot-1", 3, {"loaded", "cached"}},
        {"no-fill", LocalAdMode::NoFill, false, "slot-1", 0.5f, {"error 20001"}},
        {"error", LocalAdMode::Error, false, "slot-1", 0.5f, {"error 50001"}},
        {"offline", LocalAdMode::Fill, true, "slot-1", 0.5f, {"error -2"}},
        {"no slot id", LocalAdMode::Fill, false, "", 0.5f, {"error 40006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal = {};
        Start(Quick(c.mode));
        if (c.offline) App::SetInternetReachability(NetworkReachability::NotReachable);
        auto r = Make<RewardRecorder>();
        loader->LoadRewardVideoAd(Slot(c.slot), r);
        EXPECT_TRUE(journal.events.empty()) << "no answer inside the request";
        Run(c.answerAfter - 0.05f);
        EXPECT_TRUE(journal.events.empty()) << "nothing before the latency";
        // Brings the total to answerAfter + 0.4 s, past the caching delay of 0.25 s. For "fill"
        // that is 0.45 s of silence and then 0.9 s, with "cached" due at 0.75 s; for "slow" it is
        // 2.95 s and then 3.4 s, with "cached" due at 3.25 s.
        Run(0.45f);
        EXPECT_EQ(journal.events, c.expected);
        EXPECT_FALSE(journal.offThread);
        // Two expected events mean loaded and cached, so a handle must exist; a single one is an
        // error, which must deliver none.
        EXPECT_EQ(r->ad != nullptr, c.expected.size() == 2);
        AdManager::Install(nullptr);
    }
}

TEST_F(LocalAds, VideosStopTheGameAndGiveItsTimeBackWithAWayOutAfterTheSkipTime) {
    Start();
    // Rewarded: played to the end, the reward is confirmed; the close cross on the end card leaves.
    Time::SetTimeScale(0.5f);
    // The scale set above is deliberately not 1, so the later check can tell a restored value from
    // a plain reset to normal speed.
    auto r = CachedReward();
    r->ad->ShowRewardVideoAd();
    HouseAdView* view = local->ViewOnScreen(HouseAdFormat::RewardedVideo);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Time::timeScale(), 0) << "the game stands still under the video";
    // The video has to advance although the time scale is 0, so its clock cannot be the game's
    // scaled time. The three runs reach about 0.5, 1.1 and 3.2 s: before the skip time, after it,
    // and past the 3 s end.
    h.RunSeconds(0.5f);
    EXPECT_TRUE(journal.Has("shown"));
    EXPECT_EQ(view->WayOut(), nullptr) << "no way out before the skip time";
    h.RunSeconds(0.6f);
    EXPECT_NE(view->WayOut(), nullptr) << "after the skip time a rewarded video can be closed";
    h.RunSeconds(2.1f);
    EXPECT_TRUE(view->ended());
    EXPECT_TRUE(journal.Has("completed"));
    EXPECT_TRUE(journal.Has("verify true 1"));
    Tap(view->WayOut());
    EXPECT_TRUE(journal.Has("closed"));
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the earlier time scale comes back";
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::RewardedVideo), nullptr);

    // Full screen: the skip button appears after the skip time and closes the video.
    journal = {};
    Time::SetTimeScale(1);
    auto f = Make<FullScreenRecorder>();
    loader->LoadFullScreenVideoAd(Slot(), f);
    Run(1);
    f->ad->SetFullScreenVideoAdInteractionListener(f);
    f->ad->ShowFullScreenVideoAd();
    view = local->ViewOnScreen(HouseAdFormat::FullScreenVideo);
    ASSERT_NE(view, nullptr);
    view->Skip();  // too early: nothing
    h.RunSeconds(0.3f);
    EXPECT_EQ(view->WayOut(), nullptr);
    EXPECT_FALSE(journal.Has("skipped"));
    // About 1.3 s into the video: past the skip time but well before its end, so "completed" must
    // be missing from the exact list below.
    h.RunSeconds(1);
    Tap(view->WayOut());
    EXPECT_EQ(journal.events, (std::vector<std::string>{"loaded", "cached", "shown", "skipped", "closed"}));
    EXPECT_EQ(Time::timeScale(), 1);

    // A video shown twice, or a view gone with its scene, never leaves the game stopped.
    f->ad->ShowFullScreenVideoAd();
    h.Step();
    EXPECT_EQ(journal.events.back(), "video error");
    // A fresh ad is loaded because the one shown before has been used up.
    auto again = CachedReward();
    again->ad->ShowRewardVideoAd();
    EXPECT_EQ(Time::timeScale(), 0);
    // The scene change takes the view away without a tap or a close, and the time scale must still
    // come back.
    h.LoadFixture([](Scene&) {}, "other");
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(LocalAds, ADisposedVideoNeverReportsItsCacheAndAShowBeforeTheCacheFails) {
    Start();
    auto r = Make<RewardRecorder>();
    loader->LoadRewardVideoAd(Slot(), r);
    // Lands between the two answers: the handle arrives at 0.5 s and the cached report is due at
    // 0.75 s.
    Run(0.55f);
    ASSERT_TRUE(r->ad);
    r->ad->SetRewardAdInteractionListener(r);
    r->ad->ShowRewardVideoAd();  // handle delivered, video not yet on the device
    h.Step();
    EXPECT_EQ(journal.events.back(), "video error");
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::RewardedVideo), nullptr);
    r->ad->Dispose();
    // Runs far past the moment the report was due, so its absence shows that disposing cancelled
    // it and not that it was merely late.
    Run(1);
    EXPECT_FALSE(journal.Has("cached"));
}

TEST_F(LocalAds, SplashIsShownAndDestroyedThroughTheAndroidSplashManager) {
    Start();
    bool initialised = false;
    AdManager::Init([&](bool ok, const std::string&) { initialised = ok; });
    Run(0.2f);
    EXPECT_TRUE(initialised);
    auto r = Make<ExpressRecorder>();
    loader->LoadSplashAd(Slot(), r);
    Run(0.6f);
    ASSERT_TRUE(r->splash);
    r->splash->SetSplashInteractionListener(r);

    AndroidJavaObject activity =
        AndroidJavaClass(ANDROID_ACTIVITY_CLASS).GetStatic<AndroidJavaObject>(ANDROID_CURRENT_ACTIVITY_FIELD);
    AndroidJavaObject manager =
        AndroidJavaClass(SPLASH_MANAGER_CLASS).CallStatic<AndroidJavaObject>(SPLASH_MANAGER_GETTER);
    ASSERT_TRUE(activity);
    ASSERT_TRUE(manager);
    // The splash crosses the bridge as its Android handle, together with the activity; the C++
    // object itself is not passed. The view opens within this call, while the listener's events
    // wait for later frames.
    manager.Call(SPLASH_SHOW_METHOD, activity, r->splash->GetAndroidObject());
    HouseAdView* view = local->ViewOnScreen(HouseAdFormat::Splash);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->WayOut(), nullptr) << "a splash can be skipped at once";
    // Slightly longer than the 2 s splash, so its time is over while nothing has taken it down
    // yet.
    h.RunSeconds(2.1f);
    EXPECT_TRUE(journal.Has("splash shown"));
    EXPECT_TRUE(journal.Has("splash time over"));
    EXPECT_NE(local->ViewOnScreen(HouseAdFormat::Splash), nullptr) << "the game takes a splash down, not the SDK";
    manager.Call(SPLASH_DESTROY_METHOD, activity);
    h.Step();
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Splash), nullptr);
    EXPECT_TRUE(h.problems().empty());
}

TEST_F(LocalAds, BannerRotatesOffersADislikeAndLeavesWhenDestroyed) {
    Start();
    auto r = Make<ExpressRecorder>();
    AdSlot slot = Slot();
    slot.expressViewAcceptedWidth = 300;
    slot.expressViewAcceptedHeight = 250;
    loader->LoadExpressBannerAd(slot, r);
    Run(0.6f);
    ASSERT_EQ(r->ads.size(), 1u);
    auto banner = r->ads[0];
    // The interval is in milliseconds: 1000 is one second, and the run of 1.05 s below just passes
    // it.
    banner->SetSlideIntervalTime(1000);
    AndroidJavaObject activity =
        AndroidJavaClass(ANDROID_ACTIVITY_CLASS).GetStatic<AndroidJavaObject>(ANDROID_CURRENT_ACTIVITY_FIELD);
    // The recorder is passed twice, once for the ad's own events and once for the dislike dialog.
    NativeAdManager::ShowExpressBannerAd(activity, banner->GetAndroidObject(), r, r);
    HouseAdView* view = local->ViewOnScreen(HouseAdFormat::Banner);
    ASSERT_NE(view, nullptr);
    h.Step(2);
    EXPECT_TRUE(journal.Has("rendered"));
    EXPECT_TRUE(journal.Has("shown"));
    int first = view->slide();
    h.RunSeconds(1.05f);
    EXPECT_NE(view->slide(), first) << "the carousel moves on after its interval";

    // On a banner the way out opens the dislike choice rather than closing the ad, so `view` is
    // still used after this tap.
    Tap(view->WayOut());  // the dislike cross
    h.Step();
    EXPECT_TRUE(journal.Has("dislike shown"));
    view->ChooseDislike(1);
    h.Step();
    EXPECT_TRUE(journal.Has("dislike 1"));
    NativeAdManager::DestroyExpressAd(banner->GetAndroidObject());
    h.Step();
    EXPECT_TRUE(journal.Has("removed"));
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Banner), nullptr);
    EXPECT_TRUE(banner->IsDisposed());

    // A handle that is not a banner of this service is a render failure, not a crash.
    NativeAdManager::ShowExpressBannerAd(activity, AndroidJavaObject(), r, r);
    h.Step();
    EXPECT_EQ(journal.events.back(), "render fail 60007");
}

TEST_F(LocalAds, InterstitialClosesWithItsCrossAndADownloadAdReportsItsDownload) {
    Start();
    auto r = Make<ExpressRecorder>();
    AdSlot slot = Slot();
    slot.expressViewAcceptedWidth = 480;
    slot.expressViewAcceptedHeight = 320;
    // The service rotates its campaigns; ask until it serves one that installs an app.
    std::shared_ptr<ExpressAd> ad;
    for (int i = 0; i < 20 && !ad; ++i) {
        loader->LoadExpressInterstitialAd(slot, r);
        // One second covers the 0.5 s latency, so `ads` holds this round's answer. The copy in
        // `ad` keeps the chosen one and also ends the loop.
        Run(1);
        ASSERT_EQ(r->ads.size(), 1u);
        if (r->ads[0]->GetInteractionType() == AD_INTERACTION_DOWNLOAD) ad = r->ads[0];
    }
    ASSERT_TRUE(ad);
    // Clears the "loaded 1" lines of the search above, whose number depends on the rotation, so
    // the list below can be compared exactly.
    journal = {};
    ad->SetDownloadListener(r);
    AndroidJavaObject activity =
        AndroidJavaClass(ANDROID_ACTIVITY_CLASS).GetStatic<AndroidJavaObject>(ANDROID_CURRENT_ACTIVITY_FIELD);
    NativeAdManager::ShowExpressInterstitialAd(activity, ad->GetAndroidObject(), r);
    HouseAdView* view = local->ViewOnScreen(HouseAdFormat::Interstitial);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->WayOut(), nullptr);
    h.Step();
    view->Click();
    // The download takes 1 s; the rest leaves room for the finish and the install to be reported.
    h.RunSeconds(1.6f);
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"download idle", "rendered", "shown", "clicked", "download 0%", "download 25%",
                                        "download 50%", "download 75%", "download finished", "installed"}));
    // The click started the download but left the ad open, so its cross must still be there to
    // close it.
    Tap(view->WayOut());
    EXPECT_EQ(journal.events.back(), "closed");
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Interstitial), nullptr);
}
