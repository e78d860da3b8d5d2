// The menu scene's ad controller. The first visit in a process (with a network) sets the menu's
// frame rate, starts the ad SDK and, once it answers, shows a splash through the SDK's Android
// splash manager. Every later visit loads an express banner or an express interstitial, in turn,
// and shows it as soon as it is delivered.
//
// Every SDK event arrives on the frame thread at a frame boundary.
#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdManager.h"
#include "engine/android/AndroidJavaObject.h"
#include "game/core/Engine.h"

namespace game {

class MenuAds final : public Component {
    ENGINE_COMPONENT(MenuAds)
public:
    // Operations (used by the controller itself; they may be bound to controls too) --------------
    void LoadSplashAd();
    void LoadExpressBannerAd();
    void ShowExpressBannerAd();
    void LoadExpressInterstitialAd();
    void ShowExpressInterstitialAd();
    AndroidJavaObject GetActivity();         // read once from the host activity class, then kept
    AndroidJavaObject GetSplashAdManager();  // got once from the SDK's splash-manager class, then kept

    // Shared by every instance for the process.
    static inline bool _can = false;  // the SDK's initialisation was started
    static inline int adsCount = 0;   // banners and interstitials delivered

    static constexpr int MENU_FRAME_RATE = 60;     // frames per second, set on the first visit
    static constexpr int BANNER_SLIDE_MS = 30000;  // the banner's carousel interval

    // SDK handles --------------------------------------------------------------------------------
    std::shared_ptr<engine::ads::SplashAd> splashAd;                 // the last loaded splash
    std::shared_ptr<engine::ads::ExpressAd> mExpressFeedad;          // a feed ad, if one ever came
    std::shared_ptr<engine::ads::ExpressAd> mExpressBannerAd;        // the last loaded banner
    std::shared_ptr<engine::ads::ExpressAd> mExpressInterstitialAd;  // the last loaded interstitial
    AndroidJavaObject activity;                                      // the current Android activity, once read
    AndroidJavaObject mSplashAdManager;                              // the SDK's splash manager, once fetched

protected:
    void Start() override;

private:
    void InitAds(bool success, const std::string& message);
    engine::ads::AdNative& AdLoader();  // made on first use; asks for permissions every time

    std::shared_ptr<engine::ads::AdNative> _adNative;
};

}  // namespace game
