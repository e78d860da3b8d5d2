/*
 * Turns a press of the play button into a video. ShowAds picks the kind, a Load method asks the
 * SDK for it, and the load listener stores the delivered handle and shows the video once the
 * cached event comes. If a dialog is open at that moment, the show method only notes the kind in
 * `_pending`, and Update tries again once the dialog has gone. The interaction listener drops the
 * handle when the video closes. The static `adsCount` outlives the controller, so the alternation
 * does not start over with each new one.
 */
#include "game/ads/GameAds.h"

#include "game/ads/AdsAccount.h"
#include "game/ads/AdsDownloadListener.h"
#include "game/player/PlayerState.h"
#include "game/ui/UIError.h"
#include "game/ui/UIHint.h"
#include "game/ui/UILeft.h"

namespace game {

using namespace engine::ads;

namespace {

const bool keptDefaults = App::KeepDefault(GameAds::adsCount);
constexpr int IMAGE_WIDTH = 1080, IMAGE_HEIGHT = 1920;  // accepted creative size, pixels

// Each listener holds its controller by Ref: events that come after the scene went change nothing.

// The video gave the game its time back as it closed; a settings sheet or error popup that opened
// over the game meanwhile (a lost focus, the Esc key) keeps holding it.
void KeepDialogsPaused() {
    // A scale of 0 is also what DialogOpen tests first, so a video still waiting in `_pending` is
    // not started over the sheet or popup.
    UIError* popup = UIError::_instance.Get();
    if (UILeft::IsOpen() || (popup && popup->IsShown())) Time::SetTimeScale(0);
}

class RewardInteraction final : public IRewardAdInteractionListener {
public:
    void OnAdShow() override { Log::Info("Rewarded video: shown"); }
    void OnAdVideoBarClick() override { Log::Info("Rewarded video: bar clicked"); }
    void OnAdClose() override {
        Log::Info("Rewarded video: closed");
        KeepDialogsPaused();
        // With `rewardAd` empty, a later ShowRewardAd logs and returns instead of replaying a
        // closed video.
        if (GameAds* ads = _owner.Get()) ads->rewardAd.reset();  // not disposed: the SDK is done with it
    }
    void OnVideoComplete() override { Log::Info("Rewarded video: completed"); }
    void OnVideoError() override { Log::Info("Rewarded video: video error"); }
    void OnRewardVerify(bool verify, int amount, const std::string& name) override {
        Log::Info("Rewarded video: verify " + std::string(verify ? "true" : "false") + ", amount " +
                  std::to_string(amount) + ", name " + name);
    }
    explicit RewardInteraction(Ref<GameAds> owner) : _owner(owner) {}

private:
    Ref<GameAds> _owner;
};

class RewardLoad final : public IRewardVideoAdListener {
public:
    explicit RewardLoad(Ref<GameAds> owner) : _owner(owner) {}
    void OnError(int, const std::string& message) override {
        Log::Info("Rewarded video: load failed: " + message);
        Time::SetTimeScale(1);
        // `adsCount` is left alone on failure, so the next press asks for a rewarded video again.
        if (GameAds* ads = _owner.Get()) ads->LoadFinished();
    }
    void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) override {
        Log::Info("Rewarded video: loaded");
        GameAds* ads = _owner.Get();
        if (!ads || !ad) return;
        ad->SetRewardAdInteractionListener(std::make_shared<RewardInteraction>(_owner));
        ad->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Log));
        ads->rewardAd = std::move(ad);
    }
    void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd>) override {}
    void OnRewardVideoCached() override {
        Log::Info("Rewarded video: cached");
        // Relies on the load event having stored `rewardAd` first. The count moves on caching, not
        // on showing, so a video that has to wait for a dialog still switches the next press to
        // the other kind.
        GameAds* ads = _owner.Get();
        if (!ads) return;
        ads->LoadFinished();
        ++GameAds::adsCount;
        ads->ShowRewardAd();
    }

private:
    Ref<GameAds> _owner;
};

class FullScreenInteraction final : public IFullScreenVideoAdInteractionListener {
public:
    explicit FullScreenInteraction(Ref<GameAds> owner) : _owner(owner) {}
    void OnAdShow() override { Log::Info("Full-screen video: shown"); }
    void OnAdVideoBarClick() override { Log::Info("Full-screen video: bar clicked"); }
    void OnAdClose() override {
        Log::Info("Full-screen video: closed");
        KeepDialogsPaused();
        if (GameAds* ads = _owner.Get()) ads->fullScreenVideoAd.reset();
    }
    void OnVideoComplete() override { Log::Info("Full-screen video: completed"); }
    void OnVideoError() override { Log::Info("Full-screen video: video error"); }
    void OnSkippedVideo() override { Log::Info("Full-screen video: skipped"); }

private:
    Ref<GameAds> _owner;
};

class FullScreenLoad final : public IFullScreenVideoAdListener {
public:
    explicit FullScreenLoad(Ref<GameAds> owner) : _owner(owner) {}
    void OnError(int, const std::string& message) override {
        Log::Error("Full-screen video: load failed: " + message);
        if (GameAds* ads = _owner.Get()) ads->LoadFinished();
    }
    void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) override {
        Log::Info("Full-screen video: loaded");
        GameAds* ads = _owner.Get();
        if (!ads || !ad) return;
        ad->SetFullScreenVideoAdInteractionListener(std::make_shared<FullScreenInteraction>(_owner));
        ad->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Log));
        ads->fullScreenVideoAd = std::move(ad);
    }
    void OnExpressFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd>) override {}
    void OnFullScreenVideoCached() override {
        Log::Info("Full-screen video: cached");
        GameAds* ads = _owner.Get();
        if (!ads) return;
        ads->LoadFinished();
        ++GameAds::adsCount;
        ads->ShowFullScreenVideoAd();
    }

private:
    Ref<GameAds> _owner;
};

}  // namespace

void GameAds::Start() {
    // The handler keeps a Ref rather than `this`, so a press after the controller was destroyed
    // does nothing.
    if (Button* b = play.Get())
        b->onClick.AddListener([self = Ref<GameAds>(this)] {
            if (GameAds* ads = self.Get()) ads->ShowAds();
        });
}

void GameAds::Update() {
    if (Text* caption = playText.Get()) caption->text = _loading ? loadingCaption : playCaption;
    // A cached video held back by a dialog starts once the player has answered it.
    if (_pending == Pending::None || DialogOpen()) return;
    // Emptied before the call, because the show method may set it again through ShowWhenFree;
    // clearing it afterwards would lose that request.
    Pending kind = std::exchange(_pending, Pending::None);
    if (kind == Pending::Reward) ShowRewardAd();
    else ShowFullScreenVideoAd();
}

// One open dialog is enough. A hint or player state that does not exist counts as closed, hence
// the null tests.
bool GameAds::DialogOpen() {
    if (Time::timeScale() == 0) return true;  // the settings sheet or the error popup holds the game
    UIHint* hint = UIHint::_instance.Get();
    if (hint && hint->show1 && hint->show1->ActiveInHierarchy()) return true;
    PlayerState* state = PlayerState::_instance.Get();
    return state && state->over && state->over->ActiveInHierarchy();
}

void GameAds::ShowAds() {
    if (App::internetReachability() == NetworkReachability::NotReachable) {
        UIHint::Show2(noNetworkText);
        return;
    }
    // Even counts load a rewarded video, odd ones a full-screen video. At 0 a press loads a
    // rewarded one; once it is cached the count is 1 and the next press loads a full-screen one.
    // If that load fails the count stays 1, so full-screen is tried again.
    if (adsCount % 2 == 0) LoadRewardAd();
    else LoadFullScreenVideoAd();
}

AdNative& GameAds::AdLoader() {
    if (!_adNative) _adNative = AdManager::CreateAdNative();
    AdManager::RequestPermissionIfNecessary();
    return *_adNative;
}

void GameAds::LoadRewardAd() {
    // OnAdClose empties the handle, so one still held here belongs to a video that was loaded but
    // has not closed.
    if (rewardAd) {
        rewardAd->Dispose();
        rewardAd.reset();
    }
    const AdsAccount& account = AdsAccount::Current();
    AdSlot slot;
    slot.codeId = account.rewardVideoSlotId;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = IMAGE_WIDTH;
    slot.imageAcceptedHeight = IMAGE_HEIGHT;
    slot.userId = account.userId;
    slot.mediaExtra = account.mediaExtra;
    slot.orientation = AdOrientation::Horizontal;
    // Stays true until RewardLoad gets an error or the cached event; delivery of the ad object
    // alone does not clear it.
    _loading = true;
    AdLoader().LoadRewardVideoAd(slot, std::make_shared<RewardLoad>(this));
}

void GameAds::LoadFullScreenVideoAd() {
    if (fullScreenVideoAd) {
        fullScreenVideoAd->Dispose();
        fullScreenVideoAd.reset();
    }
    // Same size and orientation as the rewarded slot, but no user id or media extra is passed.
    AdSlot slot;
    slot.codeId = AdsAccount::Current().fullScreenVideoSlotId;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = IMAGE_WIDTH;
    slot.imageAcceptedHeight = IMAGE_HEIGHT;
    slot.orientation = AdOrientation::Horizontal;
    _loading = true;
    AdLoader().LoadFullScreenVideoAd(slot, std::make_shared<FullScreenLoad>(this));
}

// There is room for one waiting kind: a later call replaces the earlier one.
void GameAds::ShowWhenFree(Pending kind) { _pending = kind; }

void GameAds::ShowRewardAd() {
    if (!rewardAd) {
        Log::Info("Rewarded video: load one before showing it");
        return;
    }
    // The handle stays in place, so Update can call this method again once the dialog has closed.
    if (DialogOpen()) return ShowWhenFree(Pending::Reward);
    rewardAd->ShowRewardVideoAd();
}

void GameAds::ShowFullScreenVideoAd() {
    if (!fullScreenVideoAd) {
        Log::Error("Full-screen video: load one before showing it");
        return;
    }
    if (DialogOpen()) return ShowWhenFree(Pending::FullScreen);
    fullScreenVideoAd->ShowFullScreenVideoAd();
}

}  // namespace game
