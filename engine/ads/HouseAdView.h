// What the local ad service puts on the screen: one component that draws and runs a house ad of one
// format in the active scene, on a canvas of its own above the game's (a rewarded or full-screen
// video, a splash, an express banner, an express interstitial). It is drawn by the UI renderer
// like any panel and takes touches through the scene's event system.
//
// A view reports what the player does through its callbacks, inside the frame; the service turns
// them into SDK events, which reach the game at the next frame boundary. Videos stop the game's
// time while they are on screen (as the game's activity pauses under a phone's ad) and put the
// earlier time scale back however they end. Every format offers a visible way out (`WayOut`) once
// its skip time has passed: skip, close, or the banner's dislike cross.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/HouseAdArt.h"
#include "engine/ads/LocalAdSettings.h"
#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/scene/Component.h"

namespace engine::ads {

enum class HouseAdFormat { RewardedVideo, FullScreenVideo, Splash, Banner, Interstitial };

// Called on the frame thread while the view runs; any may be empty.
struct HouseAdCallbacks {
    std::function<void()> shown;      // the first frame on screen
    std::function<void()> clicked;    // the ad or its call-to-action
    std::function<void()> skipped;    // video and splash skip
    std::function<void()> completed;  // a video played to its end
    std::function<void()> timeOver;   // a splash ran its time
    std::function<void()> closed;     // the close cross or the back key; the view is going
    std::function<void()> dislikeShown;
    std::function<void(int option, const std::string& text)> disliked;
    std::function<void()> dislikeCancelled;
    std::function<float()> download;  // app download: -1 none, 0..1 under way, 1 finished, 2 installed
};

class HouseAdView final : public Component {
    ENGINE_COMPONENT(HouseAdView)
public:
    // One creative per campaign shown (a banner rotates through several, every other format shows
    // the first). `sizeDp` is the express view's size; 0 lets the format choose.
    struct Creative {
        std::shared_ptr<const HouseAdArt> art;
        HouseCampaign campaign;
    };
    static HouseAdView* Open(HouseAdFormat format, std::vector<Creative> creatives, const LocalAdSettings& settings,
                             float widthDp, float heightDp, HouseAdCallbacks callbacks);

    // Takes the view off the screen at the end of the frame, without callbacks (the SDK's destroy).
    void Remove();

    // What the player's touches do (the buttons call these) --------------------------------------
    void Skip();
    void Close();
    void Click();
    void OpenDislike();
    void ChooseDislike(int option);
    void CancelDislike();

    // State ---------------------------------------------------------------------------------------
    HouseAdFormat format() const { return _format; }
    float elapsedSeconds() const { return _elapsed; }  // real seconds on screen
    bool ended() const { return _ended; }              // a video reached its end card
    bool removed() const { return _removed; }
    // The control that leaves the ad now (skip, close or dislike), if one is on screen.
    Button* WayOut() const;
    int slide() const { return _slide; }  // banner: the creative on show
    int slideIntervalMs = 0;              // banner rotation; 0: none

    static constexpr float DP_TO_CANVAS = 2.5f;  // canvas units per dp (a phone shows ~430 dp of 1080 px)

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Stage {  // the animated night on the island
        Ref<Image> dusk, stars, moon, sea0, sea1, survivor, barricade, flash;
        Ref<Image> zombies[4];
        Ref<Text> caption, subCaption;
    };

    void Build(float widthDp, float heightDp);
    void BuildVideo();
    void BuildSplash();
    void BuildBanner(float widthDp);
    void BuildInterstitial(float widthDp, float heightDp);
    void BuildDislikeSheet();
    Stage BuildStage(RectTransform* parent, const Creative& c, bool captions, bool contained);
    void AnimateStage(Stage& s, float u, bool captions);
    void ShowSlide(int index);
    void UpdateVideo();
    void UpdateSplash();
    void UpdateCallToAction();
    void Finish();  // the view leaves: the game's time runs again, the object goes
    const Creative& creative() const { return _creatives[size_t(_slide)]; }

    HouseAdFormat _format = HouseAdFormat::FullScreenVideo;
    std::vector<Creative> _creatives;
    LocalAdSettings _settings;
    HouseAdCallbacks _callbacks;
    float _elapsed = 0;
    float _slideElapsed = 0;
    int _slide = 0;
    float _savedTimeScale = 1;  // videos: the scale before the video stopped the game
    bool _pausesGame = false;
    bool _shownSent = false, _ended = false, _timeOverSent = false, _removed = false, _finished = false;

    Stage _stage;
    Ref<Text> _countdown, _ctaText, _endCtaText, _title, _tagline;
    Ref<Image> _progress, _icon, _ctaBack;
    Ref<Button> _skip, _close, _endClose, _dislike;
    Ref<GameObject> _endCard, _dislikeSheet, _chrome;
};

}  // namespace engine::ads
