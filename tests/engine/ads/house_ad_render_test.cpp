// House ads as the renderer draws them: a video covers the game's canvas, shows its call-to-action
// in the campaign's colour and moves from dusk to night; a banner leaves the game visible above it.
#include <gtest/gtest.h>

#include "engine/ads/HouseAdView.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/EventSystem.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using namespace engine::ads;

namespace {

constexpr uint8_t RED[3] = {255, 0, 0};

// A game canvas that is red all over, below wherever an ad goes.
void RedGame(Scene&) {
    GameObject* root = GameObject::Create("GameCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    GameObject* back = GameObject::Create("Back", root->transform());
    back->AddComponent<RectTransform>()->Stretch();
    back->AddComponent<Image>(nullptr, Color::Red());
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

}  // namespace

TEST(HouseAdRender, AVideoCoversTheGameAndMovesIntoTheNightABannerLeavesTheGameInSight) {
    REQUIRE_GL();
    test::SceneHarness h;
    test::ScopedRenderer r(320, 180);
    ASSERT_TRUE(r.ok());
    h.LoadFixture(RedGame);
    const HouseCampaign& campaign = HouseCampaignAt(0);
    std::vector<HouseAdView::Creative> creative{
        {std::make_shared<const HouseAdArt>(HouseAdArt::Paint(campaign)), campaign}};
    LocalAdSettings s;
    s.videoSeconds = 8;

    HouseAdView* video = HouseAdView::Open(HouseAdFormat::FullScreenVideo, creative, s, 0, 0, {});
    ASSERT_NE(video, nullptr);
    h.RunSeconds(0.5f);
    test::Frame dusk;
    ASSERT_TRUE(dusk.Read(*r));
    EXPECT_GT(dusk.ShareDifferentFrom(0, 0, 320, 180, RED, 40), 0.999) << "red would be the game showing through";
    // The call-to-action button at the bottom right, in the campaign's accent (left of its caption).
    const uint8_t* cta = dusk.At(251, 12);
    EXPECT_NEAR(cta[0], campaign.accent.r * 255, 40);
    EXPECT_NEAR(cta[1], campaign.accent.g * 255, 40);
    EXPECT_NEAR(cta[2], campaign.accent.b * 255, 40);
    h.RunSeconds(5);
    test::Frame night;
    ASSERT_TRUE(night.Read(*r));
    EXPECT_LT(night.MeanBrightness(0, 60, 320, 150), dusk.MeanBrightness(0, 60, 320, 150) - 5)
        << "the sky darkens as the video plays";
    video->Remove();
    h.Step();

    HouseAdView::Open(HouseAdFormat::Banner, creative, s, 300, 250, {});
    h.Step();
    test::Frame banner;
    ASSERT_TRUE(banner.Read(*r));
    EXPECT_LT(banner.ShareDifferentFrom(0, 40, 320, 180, RED, 40), 0.01) << "above the strip the game is in sight";
    EXPECT_GT(banner.ShareDifferentFrom(80, 2, 240, 20, RED, 40), 0.9) << "the strip at the bottom centre";
}
