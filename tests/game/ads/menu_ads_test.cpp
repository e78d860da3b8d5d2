// The menu scene's ads over visits of the real menu scene, against the local house-ad service: the
// first visit starts the SDK and shows the splash once, later visits alternate banner and
// interstitial; the splash comes down on skip, time over, close and a click that is no download;
// an empty delivery changes nothing; a disliked banner is gone for good.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "engine/ads/LocalAdService.h"
#include "game/ads/AdsAccount.h"
#include "game/ads/MenuAds.h"
#include "tests/support/SceneHarness.h"
#include "tests/support/StaticGuard.h"

using namespace engine;
using namespace engine::ads;
using namespace game;

namespace {

// Loading is left to Visit rather than SetUp, so a test can set the network or the service first.
// The statics _can and adsCount carry over from visit to visit, which is what the tests check; the
// guards start them at false and 0.
class MenuAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::RegisterScenes();
        LocalAdSettings s;
        s.latencySeconds = 0.3f;
        s.latencyJitterSeconds = 0;
        s.initSeconds = 0.1f;
        s.splashSeconds = 2;
        auto service = std::make_unique<LocalAdService>(s);
        local = service.get();
        AdManager::Install(std::move(service));
    }
    void TearDown() override { AdManager::Install(nullptr); }

    // A visit of the menu, with time for the SDK to answer (init, then the splash or express ad).
    MenuAds* Visit() {
        // The returned component belongs to this load of the scene, so take the new pointer after
        // every visit.
        h.Load(content::MENU_SCENE);
        h.Step();
        Settle();
        return h.scene().FindObjectOfType<MenuAds>();
    }
    void Settle() {
        // One answer can start the next wait: init takes 0.1 s, then the splash load 0.3 s. Three
        // rounds run 0.9 s, still well inside the 2 s a splash stays up.
        for (int i = 0; i < 3; ++i) {
            local->WaitUntilIdle();
            h.RunSeconds(0.3f);
        }
    }
    int Requests(HouseAdFormat f) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; a request answered with nothing
        // counts too.
        for (auto& r : local->requests()) n += r.format == f;
        return n;
    }
    HouseAdView* Splash() const { return local->ViewOnScreen(HouseAdFormat::Splash); }

    test::SceneHarness h;
    test::StaticGuard<bool> can{MenuAds::_can, false};
    test::StaticGuard<int> count{MenuAds::adsCount, 0};
    LocalAdService* local = nullptr;
};

}  // namespace

TEST_F(MenuAdsTest, FirstVisitShowsTheSplashOnceThenVisitsAlternateBannerAndInterstitial) {
    MenuAds* ads = Visit();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(MenuAds::_can);
    EXPECT_EQ(App::targetFrameRate(), MenuAds::MENU_FRAME_RATE);
    EXPECT_EQ(local->initCalls(), 1);
    EXPECT_EQ(Requests(HouseAdFormat::Splash), 1);
    ASSERT_NE(Splash(), nullptr);
    EXPECT_TRUE(ads->activity && ads->mSplashAdManager);
    EXPECT_EQ(Requests(HouseAdFormat::Banner) + Requests(HouseAdFormat::Interstitial), 0);

    struct Later {
        HouseAdFormat shown;
        int countAfter;
    };
    // An even adsCount brings a banner, an odd one an interstitial; the first visit leaves it at
    // 0, so the visits go 0 to 1, 1 to 2 and 2 to 3.
    const Later visits[] = {{HouseAdFormat::Banner, 1}, {HouseAdFormat::Interstitial, 2}, {HouseAdFormat::Banner, 3}};
    for (const Later& v : visits) {
        ads = Visit();
        EXPECT_EQ(MenuAds::adsCount, v.countAfter);
        EXPECT_NE(local->ViewOnScreen(v.shown), nullptr);
        EXPECT_EQ(Splash(), nullptr);
    }
    EXPECT_EQ(local->initCalls(), 1);
    EXPECT_EQ(Requests(HouseAdFormat::Splash), 1);
    // The streamed text is evaluated just on failure, so front() is not reached on an empty list.
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();

    const AdsAccount& account = AdsAccount::Current();
    const AdSlot& banner = local->requests().back().slot;
    EXPECT_EQ(banner.codeId, account.bannerSlotId);
    EXPECT_EQ(banner.expressViewAcceptedWidth, 300);
    EXPECT_EQ(banner.expressViewAcceptedHeight, 250);
    EXPECT_EQ(banner.imageAcceptedWidth, Screen::width());
    // The list holds splash, banner, interstitial, banner, so with 4 requests index 2 is the
    // interstitial.
    const AdSlot& interstitial = local->requests()[local->requests().size() - 2].slot;
    EXPECT_EQ(interstitial.codeId, account.interstitialSlotId);
    EXPECT_EQ(interstitial.expressViewAcceptedWidth, float(Screen::width() / 4));
    // The division comes before the cast, so a whole-number width loses its fraction: 1000 / 6
    // gives 166.
    EXPECT_EQ(interstitial.expressViewAcceptedHeight, float(Screen::width() / 6));
    EXPECT_EQ(interstitial.orientation, AdOrientation::Unset);
    for (const std::string& line : h.logLines())
        for (const std::string* id : {&account.splashSlotId, &account.bannerSlotId, &account.interstitialSlotId})
            EXPECT_EQ(line.find(*id), std::string::npos) << line;
}

TEST_F(MenuAdsTest, AnOfflineFirstVisitLeavesTheSdkForTheNextVisit) {
    App::SetInternetReachability(NetworkReachability::NotReachable);
    // Offline, _can stays false, so the next visit still counts as the first and starts the SDK.
    Visit();
    EXPECT_FALSE(MenuAds::_can);
    EXPECT_TRUE(local->requests().empty());
    App::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    Visit();
    EXPECT_TRUE(MenuAds::_can);
    EXPECT_NE(Splash(), nullptr);
}

TEST_F(MenuAdsTest, TheSplashComesDownOnSkipTimeOverCloseAndAClickThatIsNoDownload) {
    enum class Act { Skip, TimeOver, Close, Click };
    struct Case {
        const char* name;
        Act act;
    };
    const Case cases[] = {
        {"skip", Act::Skip}, {"time over", Act::TimeOver}, {"close", Act::Close}, {"click", Act::Click}};
    bool clickedDownload = false, clickedOther = false;
    // The campaigns take turns; a few more clicks cover a splash of each interaction type.
    for (int round = 0; round < 12; ++round) {
        // Rounds 0 to 2 take the first three cases; from round 3 on it is a click each time, until
        // both kinds have been clicked or round 11 is done.
        const Case& c = cases[std::min(round, 3)];
        if (round >= 4 && clickedDownload && clickedOther) break;
        SCOPED_TRACE(c.name);
        // Makes this visit a first one again; otherwise it would bring an express ad instead of
        // the splash.
        MenuAds::_can = false;
        MenuAds* ads = Visit();
        HouseAdView* splash = Splash();
        ASSERT_NE(splash, nullptr);
        bool download = ads->splashAd->GetInteractionType() == AD_INTERACTION_DOWNLOAD;
        switch (c.act) {
            case Act::Skip: splash->Skip(); break;
            case Act::TimeOver: h.RunSeconds(2); break;
            case Act::Close: h.Key(KeyCode::Escape, true); break;
            case Act::Click: splash->Click(); break;
        }
        h.Step(3);
        bool keeps = c.act == Act::Click && download;
        EXPECT_EQ(Splash() != nullptr, keeps);
        if (c.act == Act::Click) (download ? clickedDownload : clickedOther) = true;
        // Lets go of the key, so it is not still held during the next round's visit.
        h.Key(KeyCode::Escape, false);
    }
    EXPECT_TRUE(clickedDownload && clickedOther);
}

TEST_F(MenuAdsTest, AnEmptyDeliveryChangesNothingAndADislikedBannerIsGone) {
    MenuAds::_can = true;
    local->SetMode(LocalAdMode::Fill);
    // An express auction below the fill rate answers an empty list.
    auto settings = local->settings();
    // settings is a copy, so it survives the service; local is not used again until the new
    // service is set.
    AdManager::Install(nullptr);
    settings.fillRate = 0;
    auto service = std::make_unique<LocalAdService>(settings);
    local = service.get();
    AdManager::Install(std::move(service));
    Visit();
    EXPECT_EQ(Requests(HouseAdFormat::Banner), 1);
    // The request went out but nothing came, so the count stays 0 and the next visit asks for a
    // banner again.
    EXPECT_EQ(MenuAds::adsCount, 0);
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Banner), nullptr);

    settings.fillRate = 1;
    AdManager::Install(nullptr);
    service = std::make_unique<LocalAdService>(settings);
    local = service.get();
    AdManager::Install(std::move(service));
    MenuAds* ads = Visit();
    HouseAdView* banner = local->ViewOnScreen(HouseAdFormat::Banner);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->slideIntervalMs, MenuAds::BANNER_SLIDE_MS);
    banner->OpenDislike();
    banner->ChooseDislike(0);
    h.Step(2);
    EXPECT_FALSE(ads->mExpressBannerAd);
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Banner), nullptr);
    EXPECT_TRUE(h.problems().empty());
    // The dislike has emptied the field, so this call finds nothing to show.
    ads->ShowExpressBannerAd();
    EXPECT_EQ(h.problems().size(), 1u) << "showing with nothing loaded is an error line";

    // The comma runs Visit first and then looks up the view. The banner visit raised the count to
    // 1, so an interstitial is due.
    HouseAdView* interstitial = (Visit(), local->ViewOnScreen(HouseAdFormat::Interstitial));
    ASSERT_NE(interstitial, nullptr);
    ASSERT_NE(interstitial->WayOut(), nullptr);
    interstitial->WayOut()->Click();  // shown without a dislike callback: its way out is the close cross
    h.Step(2);
    EXPECT_EQ(local->ViewOnScreen(HouseAdFormat::Interstitial), nullptr);
}
