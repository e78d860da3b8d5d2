// The ad SDK as the game calls it. `AdManager` starts the SDK and makes loaders; a loader
// (`AdNative`) requests ads for slots and answers through the listeners of AdListeners.h;
// `NativeAdManager` shows and takes down express ads through the SDK's Android side. Behind these
// sits one installed `AdService`: a network SDK bound on a device, or our own house-ad service
// (LocalAdService) that runs everywhere and is the default.
//
// Threading: call from the frame thread. Every callback arrives on the frame thread at the start of
// a frame, never inside the call that caused it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdHandles.h"
#include "engine/ads/AdListeners.h"
#include "engine/ads/AdSlot.h"
#include "engine/android/AndroidJavaObject.h"

namespace engine::ads {

// The SDK's Android splash manager: a class with a static getter of its one instance, which shows a
// splash ad's view over an activity and destroys it again.
inline constexpr const char* SPLASH_MANAGER_CLASS = "com.nightshore.ads.SplashAdManager";
inline constexpr const char* SPLASH_MANAGER_GETTER = "getSplashAdManager";  // static, no arguments
inline constexpr const char* SPLASH_SHOW_METHOD = "showSplashAd";           // (activity, splash ad object)
inline constexpr const char* SPLASH_DESTROY_METHOD = "destroySplashView";   // (activity)

// A loader: one per controller, made once and kept.
class AdNative {
public:
    virtual ~AdNative() = default;
    virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener) = 0;
    virtual void LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) = 0;
    virtual void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) = 0;
    virtual void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) = 0;
};

// The backend behind AdManager and NativeAdManager.
class AdService {
public:
    using InitCallback = std::function<void(bool success, const std::string& message)>;
    virtual ~AdService() = default;
    virtual void Init(InitCallback done) = 0;
    virtual std::shared_ptr<AdNative> CreateAdNative() = 0;
    virtual void RequestPermissionIfNecessary() = 0;
    virtual void ShowExpressBannerAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                                     std::shared_ptr<IExpressAdInteractionListener> listener,
                                     std::shared_ptr<IDislikeInteractionListener> dislike) = 0;
    virtual void ShowExpressInterstitialAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                                           std::shared_ptr<IExpressAdInteractionListener> listener) = 0;
    virtual void DestroyExpressAd(const AndroidJavaObject& ad) = 0;
    // Takes down whatever the service shows; AdManager::Install calls it before replacing it.
    virtual void Shutdown() {}
};

class AdManager {
public:
    // Starts the SDK; `done` runs once it answers (on the frame thread, at a frame boundary).
    static void Init(AdService::InitCallback done) { Service().Init(std::move(done)); }
    static std::shared_ptr<AdNative> CreateAdNative() { return Service().CreateAdNative(); }
    // Asks the player for the permissions ads need (phone state, storage) where the platform wants it.
    static void RequestPermissionIfNecessary() { Service().RequestPermissionIfNecessary(); }

    // The installed backend; a LocalAdService with default settings until one is installed.
    static AdService& Service();
    // Replaces the backend (null: a default LocalAdService on next use). The old one is shut down
    // first: its views leave the screen and its answers still on the way are dropped.
    static void Install(std::unique_ptr<AdService> service);
};

class NativeAdManager {
public:
    static void ShowExpressBannerAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                                    std::shared_ptr<IExpressAdInteractionListener> listener,
                                    std::shared_ptr<IDislikeInteractionListener> dislike) {
        AdManager::Service().ShowExpressBannerAd(activity, ad, std::move(listener), std::move(dislike));
    }
    static void ShowExpressInterstitialAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                                          std::shared_ptr<IExpressAdInteractionListener> listener) {
        AdManager::Service().ShowExpressInterstitialAd(activity, ad, std::move(listener));
    }
    static void DestroyExpressAd(const AndroidJavaObject& ad) { AdManager::Service().DestroyExpressAd(ad); }
};

}  // namespace engine::ads
