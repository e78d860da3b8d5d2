// The video-ad button in the desktop window, clicked with real SDL mouse events: a house rewarded
// video plays, is closed by its way out, and the next click plays a full-screen one.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/nightshore/DesktopRunner.h"
#include "engine/ads/LocalAdService.h"
#include "engine/app/App.h"
#include "engine/gui/RectTransform.h"
#include "engine/screen/Screen.h"
#include "game/ads/GameAds.h"
#include "tests/support/RenderFixture.h"
#include "tests/support/StaticGuard.h"

using namespace nightshore;
using namespace engine;

namespace {

// A muted game window of 640 by 360 points that starts past the menu, with the local ad service
// taken from the ad manager. Click sends a press and a release through SDL's queue, and
// WaitForVideo then steps frames until the ad's view shows or its time is used up.
class DesktopAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY (scripts/test provides Xvfb)";
        Options o;
        o.mute = true;
        o.ocean = false;
        o.skipMenu = true;
        o.width = 640;
        o.height = 360;
        runner = std::make_unique<DesktopRunner>(o);
        engine::test::ReleaseHeadlessGl();
        ASSERT_TRUE(runner->Open()) << "the window should open on this display: " << runner->window().failure();
        // Null when the ad manager runs another kind of service, in which case the next check ends
        // the test before its body.
        service = dynamic_cast<ads::LocalAdService*>(&ads::AdManager::Service());
        ASSERT_NE(service, nullptr) << "the window plays our house ads";
    }
    void TearDown() override { runner.reset(); }

    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(runner->window().sdlWindow()));
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // A click at the centre of an element, in window points (top-left origin).
    void Click(GameObject& target) {
        Rect r = target.GetComponent<RectTransform>()->GetScreenRect();
        float scale = 640.0f / float(Screen::width());
        // Screen pixels count y from the bottom, SDL from the top. On a 1280 by 720 drawable the
        // scale is 0.5, so a centre at (640, 180) is clicked at (320, 270).
        int x = int((r.x + r.width / 2) * scale), y = int((float(Screen::height()) - (r.y + r.height / 2)) * scale);
        Push(SDL_MOUSEBUTTONDOWN, x, y);
        // Press and release get a frame each, so the press is handled before the release is
        // queued.
        ASSERT_TRUE(runner->Frame(1.0 / 60));
        Push(SDL_MOUSEBUTTONUP, x, y);
        ASSERT_TRUE(runner->Frame(1.0 / 60));
    }
    // Frames of `dt` until `video` is on screen or `seconds` have gone by.
    ads::HouseAdView* WaitForVideo(ads::HouseAdFormat video, float seconds) {
        // The limit counts the frames' own time, not the clock: 3 seconds are about 60 frames of
        // 0.05.
        for (float t = 0; t < seconds; t += 0.05f) {
            service->WaitUntilIdle();
            if (!runner->Frame(0.05)) return nullptr;
            if (ads::HouseAdView* v = service->ViewOnScreen(video)) return v;
        }
        return nullptr;
    }

    test::StaticGuard<int> count{game::GameAds::adsCount, 0};
    std::unique_ptr<DesktopRunner> runner;
    ads::LocalAdService* service = nullptr;
};

}  // namespace

TEST_F(DesktopAdsTest, TheAdButtonPlaysARewardedVideoThenAFullScreenOne) {
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    GameObject* button = App::ActiveScene()->Find("AdButton");
    ASSERT_TRUE(button);
    Click(*button);
    ads::HouseAdView* video = WaitForVideo(ads::HouseAdFormat::RewardedVideo, 3);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(Time::timeScale(), 0);
    // The game's time scale is 0 here, yet the runner's frames still move the video on until its
    // way out appears; 200 frames allow it 10 s.
    for (int i = 0; i < 200 && !video->WayOut(); ++i) ASSERT_TRUE(runner->Frame(0.05));
    ASSERT_NE(video->WayOut(), nullptr);
    Click(*video->WayOut()->gameObject());
    ASSERT_TRUE(runner->Frame(1.0 / 60));
    EXPECT_EQ(service->ViewOnScreen(ads::HouseAdFormat::RewardedVideo), nullptr);
    EXPECT_EQ(Time::timeScale(), 1);

    Click(*button);
    EXPECT_NE(WaitForVideo(ads::HouseAdFormat::FullScreenVideo, 3), nullptr);
    // One for each video, counted from the 0 set in the fixture.
    EXPECT_EQ(game::GameAds::adsCount, 2);
}
