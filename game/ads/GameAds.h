// The game scene's ad controller: each press of `play` checks the network, then loads a rewarded
// video or a full-screen video, alternating, and shows it the moment it is cached. The game grants
// nothing for a video; the reward confirmation is only logged.
//
// Every SDK event arrives on the frame thread at a frame boundary. A video that becomes ready while
// a dialog waits for the player (the confirmation question, the settings sheet or error popup that
// hold the game's time, the game-over summary) starts once that dialog has gone.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "game/core/Engine.h"

namespace game {

class GameAds final : public Component {
    ENGINE_COMPONENT(GameAds)
public:
    // Operations (the play button runs ShowAds; the others may be bound to controls too) ----------
    void ShowAds();
    void LoadRewardAd();
    void LoadFullScreenVideoAd();
    void ShowRewardAd();
    void ShowFullScreenVideoAd();

    // Shared by every instance for the process: one more for every video that finished loading.
    static inline int adsCount = 0;

    // Scene references and texts --------------------------------------------------------------------
    Ref<Button> play;
    Ref<Text> playText;  // optional: the button's caption, which says when a video is on its way
    std::string noNetworkText = "No connection: videos need the internet";
    std::string playCaption = "Free video";
    std::string loadingCaption = "Loading...";

    // A load was asked for and has not yet failed or finished (read-out for the caption and tests).
    bool loading() const { return _loading; }
    void LoadFinished() { _loading = false; }  // the load listeners: it failed or is cached

    // SDK handles --------------------------------------------------------------------------------
    std::shared_ptr<engine::ads::RewardVideoAd> rewardAd;               // the last loaded, or none
    std::shared_ptr<engine::ads::FullScreenVideoAd> fullScreenVideoAd;  // the last loaded, or none

    // True while a dialog the player must answer is open, so no video may start.
    static bool DialogOpen();

protected:
    void Start() override;
    void Update() override;

private:
    enum class Pending { None, Reward, FullScreen };
    engine::ads::AdNative& AdLoader();  // made on first use; asks for permissions every time
    void ShowWhenFree(Pending kind);

    std::shared_ptr<engine::ads::AdNative> _adNative;
    Pending _pending = Pending::None;  // a cached video waiting for a dialog to close
    bool _loading = false;
};

}  // namespace game
