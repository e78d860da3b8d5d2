/*
 * Runs the menu's ads from Start, with `_can` deciding the branch. The first online visit
 * initialises the SDK, and InitAds then requests a splash, which SplashLoad shows through the
 * Android splash manager and SplashInteraction takes down. Later visits request a banner or an
 * interstitial by the parity of `adsCount`; ExpressLoad stores the delivered ad, advances the
 * count and calls the matching Show method. Both statics outlive the controller, while the
 * listeners reach it by Ref and so cope with a menu that has closed meanwhile.
 */
#include "game/ads/MenuAds.h"

#include "engine/android/AndroidBridge.h"
#include "game/ads/AdsAccount.h"
#include "game/ads/AdsDownloadListener.h"

namespace game {

using namespace engine::ads;

namespace {

const bool keptDefaults = App::KeepDefault(MenuAds::_can, MenuAds::adsCount);

constexpr int SPLASH_IMAGE_WIDTH = 1080, SPLASH_IMAGE_HEIGHT = 1920;  // pixels
constexpr float BANNER_WIDTH_DP = 300, BANNER_HEIGHT_DP = 250;
// Tags that tell the shared listeners which kind of ad they serve. The log prints the number, so a
// banner reads "Menu express ad shown, type 1".
enum ExpressType { FEED = 0, BANNER = 1, INTERSTITIAL = 2 };

// The express listeners report what the SDK did with a delivered ad. Those lines are information:
// an ad that loads or is touched is no fault, and an error line would stop the game for its popup.

class ExpressInteraction final : public IExpressAdInteractionListener {
public:
    explicit ExpressInteraction(int type) : _type(type) {}
    void OnAdShow() override { Say("shown"); }
    void OnAdClicked() override { Say("clicked"); }
    void OnAdClose() override { Say("closed"); }
    void OnRenderSuccess(float, float) override { Say("rendered"); }
    void OnAdRemoved() override { Say("removed"); }
    void OnRenderFail(int, const std::string&) override { Say("render failed"); }

private:
    void Say(const char* what) const {
        Log::Info(std::string("Menu express ad ") + what + ", type " + std::to_string(_type));
    }
    int _type;
};

class Dislike final : public IDislikeInteractionListener {
public:
    Dislike(Ref<MenuAds> owner, int type) : _owner(owner), _type(type) {}
    void OnSelected(int, const std::string& text, bool) override {
        Log::Info("Menu express ad disliked: " + text);
        MenuAds* ads = _owner.Get();
        if (!ads) return;
        // `held` refers to the controller's own member, so the reset below empties it. Anything
        // but a banner picks the feed handle, which is why an interstitial must be turned away on
        // the next line, before the feed ad could be destroyed.
        auto& held = _type == BANNER ? ads->mExpressBannerAd : ads->mExpressFeedad;
        if (_type == INTERSTITIAL || !held) return;
        // The Android object is read from the handle, so this has to come before the reset.
        NativeAdManager::DestroyExpressAd(held->GetAndroidObject());
        held.reset();
    }
    void OnShow() override { Log::Info("Menu express ad: dislike shown"); }
    void OnCancel() override { Log::Info("Menu express ad: dislike cancelled"); }

private:
    Ref<MenuAds> _owner;
    int _type;
};

class ExpressLoad final : public IExpressAdListener {
public:
    ExpressLoad(Ref<MenuAds> owner, int type) : _owner(owner), _type(type) {}
    void OnError(int, const std::string& message) override { Log::Error("Menu express ad failed to load: " + message); }
    void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& ads) override {
        Log::Info("Menu express ads delivered: " + std::to_string(ads.size()));
        MenuAds* menu = _owner.Get();
        // Calling front() on an empty vector is undefined behaviour, so an empty delivery has to
        // stop here.
        if (!menu || ads.empty()) return;
        const std::shared_ptr<ExpressAd>& ad = ads.front();
        switch (_type) {
            case INTERSTITIAL:
                // Stored before the show call, which reads the member and would otherwise only log
                // an error.
                menu->mExpressInterstitialAd = ad;
                ++MenuAds::adsCount;
                menu->ShowExpressInterstitialAd();
                break;
            case BANNER:
                menu->mExpressBannerAd = ad;
                ++MenuAds::adsCount;
                menu->ShowExpressBannerAd();
                break;
            case FEED:
                menu->mExpressFeedad = ad;
                ad->SetExpressInteractionListener(std::make_shared<ExpressInteraction>(FEED));
                ad->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Error));
                break;
            default: break;
        }
    }

private:
    Ref<MenuAds> _owner;
    int _type;
};

// The splash listeners hold the controller, the activity and the splash manager they were made with.
struct SplashRefs {
    // Used only to store the loaded splash. Showing and removing it go through the Java objects
    // below, so neither needs the menu to be there still.
    Ref<MenuAds> owner;
    AndroidJavaObject activity, manager;

    void DestorySplash() const {
        if (manager && activity) manager.Call(SPLASH_DESTROY_METHOD, activity);
    }
};

class SplashInteraction final : public ISplashAdInteractionListener {
public:
    explicit SplashInteraction(SplashRefs refs) : _refs(std::move(refs)) {}
    void OnAdShow(int) override { Log::Info("Menu splash shown"); }
    void OnAdClicked(int type) override {
        Log::Info("Menu splash clicked, type " + std::to_string(type));
        // A download ad keeps the splash up while its download starts.
        if (type != AD_INTERACTION_DOWNLOAD) _refs.DestorySplash();
    }
    void OnAdSkip() override {
        Log::Info("Menu splash skipped");
        _refs.DestorySplash();
    }
    void OnAdTimeOver() override {
        Log::Info("Menu splash time over");
        _refs.DestorySplash();
    }
    void OnAdClose() override { _refs.DestorySplash(); }

private:
    SplashRefs _refs;
};

class SplashLoad final : public ISplashAdListener {
public:
    explicit SplashLoad(SplashRefs refs) : _refs(std::move(refs)) {}
    void OnSplashAdLoad(std::shared_ptr<SplashAd> ad) override {
        if (!ad) return;
        if (MenuAds* menu = _refs.owner.Get()) menu->splashAd = ad;
        Log::Info("Menu splash loaded");
        // Attached before the splash is shown, so its first events already have a listener.
        ad->SetSplashInteractionListener(std::make_shared<SplashInteraction>(_refs));
        if (ad->GetInteractionType() == AD_INTERACTION_DOWNLOAD) {
            Log::Info("Menu splash is an app download");
            ad->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Error));
        }
        if (_refs.manager && _refs.activity)
            _refs.manager.Call(SPLASH_SHOW_METHOD, _refs.activity, ad->GetAndroidObject());
    }
    // Nothing here retries the splash: `_can` is already true, so the next online visit loads a
    // banner or an interstitial instead.
    void OnError(int code, const std::string& message) override {
        Log::Info("Menu splash failed to load: " + std::to_string(code) + " | " + message);
    }

private:
    SplashRefs _refs;
};

}  // namespace

// An offline visit returns with `_can` still false, which leaves initialisation for later. The
// first online visit sets it and asks for the splash. The next one finds `adsCount` 0 and loads a
// banner; its delivery makes the count 1, so the visit after that loads an interstitial. If that
// load fails the count stays 1 and the interstitial is tried again.
void MenuAds::Start() {
    if (App::internetReachability() == NetworkReachability::NotReachable) return;  // the next visit tries again
    if (_can) {
        if (adsCount % 2 == 0) LoadExpressBannerAd();
        else LoadExpressInterstitialAd();
        Log::Info("Menu ad load started");
        return;
    }
    App::SetTargetFrameRate(MENU_FRAME_RATE);
    // Set before the SDK answers, so coming back to the menu in the meantime does not start a
    // second initialisation. It also stays true after a failed one.
    _can = true;
    // If the menu closes before the answer comes, the Ref is empty and no splash is requested.
    AdManager::Init([self = Ref<MenuAds>(this)](bool success, const std::string& message) {
        if (MenuAds* ads = self.Get()) ads->InitAds(success, message);
    });
}

void MenuAds::InitAds(bool success, const std::string& message) {
    Log::Info(std::string("Ad SDK initialised: ") + (success ? "success" : "failure") + ", " + message);
    LoadSplashAd();  // whether or not the SDK came up
}

AdNative& MenuAds::AdLoader() {
    if (!_adNative) _adNative = AdManager::CreateAdNative();
    AdManager::RequestPermissionIfNecessary();
    return *_adNative;
}

AndroidJavaObject MenuAds::GetActivity() {
    // An empty result is not final: the next call asks the class again.
    if (!activity)
        activity =
            AndroidJavaClass(ANDROID_ACTIVITY_CLASS).GetStatic<AndroidJavaObject>(ANDROID_CURRENT_ACTIVITY_FIELD);
    return activity;
}

AndroidJavaObject MenuAds::GetSplashAdManager() {
    if (!mSplashAdManager)
        mSplashAdManager = AndroidJavaClass(SPLASH_MANAGER_CLASS).CallStatic<AndroidJavaObject>(SPLASH_MANAGER_GETTER);
    return mSplashAdManager;
}

void MenuAds::LoadSplashAd() {
    AdSlot slot;
    slot.codeId = AdsAccount::Current().splashSlotId;
    slot.imageAcceptedWidth = SPLASH_IMAGE_WIDTH;
    slot.imageAcceptedHeight = SPLASH_IMAGE_HEIGHT;
    AdNative& loader = AdLoader();
    // The activity and the splash manager are fetched now and handed over by value, so the
    // listeners need not come back to the controller for them.
    loader.LoadSplashAd(slot, std::make_shared<SplashLoad>(SplashRefs{this, GetActivity(), GetSplashAdManager()}));
}

void MenuAds::LoadExpressBannerAd() {
    // Once the old banner is gone the member stays empty until ExpressLoad delivers;
    // ShowExpressBannerAd called in between only logs an error.
    if (mExpressBannerAd) {
        mExpressBannerAd->Dispose();
        mExpressBannerAd.reset();
    }
    AdSlot slot;
    slot.codeId = AdsAccount::Current().bannerSlotId;
    // The view size is a fixed 300 by 250 dp, while the accepted image size below follows the
    // screen.
    slot.expressViewAcceptedWidth = BANNER_WIDTH_DP;
    slot.expressViewAcceptedHeight = BANNER_HEIGHT_DP;
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = Screen::width();
    slot.imageAcceptedHeight = Screen::height();
    slot.adCount = 1;
    slot.orientation = AdOrientation::Horizontal;
    AdLoader().LoadExpressBannerAd(slot, std::make_shared<ExpressLoad>(this, BANNER));
}

void MenuAds::LoadExpressInterstitialAd() {
    if (mExpressInterstitialAd) {
        mExpressInterstitialAd->Dispose();
        mExpressInterstitialAd.reset();
    }
    AdSlot slot;
    slot.codeId = AdsAccount::Current().interstitialSlotId;
    // Both sides come from the screen width, so the view keeps a 3:2 shape whatever the screen
    // height: a width of 1080 gives 270 by 180.
    slot.expressViewAcceptedWidth = float(Screen::width() / 4);
    slot.expressViewAcceptedHeight = float(Screen::width() / 6);
    slot.supportDeepLink = true;
    slot.adCount = 1;
    slot.imageAcceptedWidth = Screen::width();
    slot.imageAcceptedHeight = Screen::height();
    AdLoader().LoadExpressInterstitialAd(slot, std::make_shared<ExpressLoad>(this, INTERSTITIAL));
}

void MenuAds::ShowExpressBannerAd() {
    if (!mExpressBannerAd) {
        Log::Error("Menu banner: load one before showing it");
        return;
    }
    mExpressBannerAd->SetSlideIntervalTime(BANNER_SLIDE_MS);
    auto listener = std::make_shared<ExpressInteraction>(BANNER);
    auto dislike = std::make_shared<Dislike>(this, BANNER);
    mExpressBannerAd->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Error));
    NativeAdManager::ShowExpressBannerAd(GetActivity(), mExpressBannerAd->GetAndroidObject(), listener, dislike);
}

void MenuAds::ShowExpressInterstitialAd() {
    if (!mExpressInterstitialAd) {
        Log::Error("Menu interstitial: load one before showing it");
        return;
    }
    auto listener = std::make_shared<ExpressInteraction>(INTERSTITIAL);
    mExpressInterstitialAd->SetDownloadListener(std::make_shared<AdsDownloadListener>(LogType::Error));
    // No dislike listener is passed, unlike for the banner, so the handle stays until the next
    // load disposes of it.
    NativeAdManager::ShowExpressInterstitialAd(GetActivity(), mExpressInterstitialAd->GetAndroidObject(), listener);
}

}  // namespace game
