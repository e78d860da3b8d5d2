// Delivered ads, as the SDK hands them to the game. Each is owned by whoever holds its shared
// pointer; Dispose releases what the SDK keeps for it (creative, listeners, a view still on screen)
// and makes every later call on it do nothing.
#pragma once

#include <memory>

#include "engine/ads/AdListeners.h"
#include "engine/android/AndroidJavaObject.h"

namespace engine::ads {

class AdHandle {
public:
    virtual ~AdHandle() = default;
    virtual int GetInteractionType() const = 0;  // AD_INTERACTION_*
    virtual void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) = 0;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

class RewardVideoAd : public AdHandle {
public:
    virtual void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) = 0;
    // Plays the video full screen once it is cached; the game's time stands still until it closes.
    virtual void ShowRewardVideoAd() = 0;
};

class FullScreenVideoAd : public AdHandle {
public:
    virtual void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenVideoAdInteractionListener> listener) = 0;
    virtual void ShowFullScreenVideoAd() = 0;
};

// Splash and express ads are shown by the SDK's Android side, which takes them by their Java object.
class SplashAd : public AdHandle {
public:
    virtual void SetSplashInteractionListener(std::shared_ptr<ISplashAdInteractionListener> listener) = 0;
    virtual AndroidJavaObject GetAndroidObject() const = 0;
};

class ExpressAd : public AdHandle {
public:
    // Banners rotate their creatives every `milliseconds` (30000 to 120000; 0: no rotation).
    virtual void SetSlideIntervalTime(int milliseconds) = 0;
    virtual void SetExpressInteractionListener(std::shared_ptr<IExpressAdInteractionListener> listener) = 0;
    virtual AndroidJavaObject GetAndroidObject() const = 0;
};

}  // namespace engine::ads
