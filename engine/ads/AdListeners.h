// The callbacks of the ad SDK. The game implements these and hands shared instances to the SDK,
// which keeps them as long as the load or the ad they belong to. Every callback arrives on the frame
// thread at the start of a frame (engine/app/MainThread.h), whatever thread the SDK worked on.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ads {

class RewardVideoAd;
class FullScreenVideoAd;
class SplashAd;
class ExpressAd;

// Loads -----------------------------------------------------------------------------------------

class IRewardVideoAdListener {
public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;         // the handle, not yet playable
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;  // express slots only
    virtual void OnRewardVideoCached() = 0;                                          // the video is on the device
};

class IFullScreenVideoAdListener {
public:
    virtual ~IFullScreenVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnExpressFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;  // express slots only
    virtual void OnFullScreenVideoCached() = 0;
};

class ISplashAdListener {
public:
    virtual ~ISplashAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnSplashAdLoad(std::shared_ptr<SplashAd> ad) = 0;  // may be null: nothing to show
};

class IExpressAdListener {
public:
    virtual ~IExpressAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnExpressAdLoad(const std::vector<std::shared_ptr<ExpressAd>>& ads) = 0;  // may be empty
};

// Interaction with a shown ad ---------------------------------------------------------------------

class IRewardAdInteractionListener {
public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;  // the call-to-action bar under the video
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    // After the video played to the end (verify true) or was closed early (false).
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName) = 0;
};

class IFullScreenVideoAdInteractionListener {
public:
    virtual ~IFullScreenVideoAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnSkippedVideo() = 0;
};

class ISplashAdInteractionListener {
public:
    virtual ~ISplashAdInteractionListener() = default;
    virtual void OnAdShow(int interactionType) = 0;
    virtual void OnAdClicked(int interactionType) = 0;
    virtual void OnAdSkip() = 0;
    virtual void OnAdTimeOver() = 0;
    virtual void OnAdClose() = 0;  // dismissed by the system (the back key)
};

class IExpressAdInteractionListener {
public:
    virtual ~IExpressAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdClicked() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnRenderSuccess(float widthDp, float heightDp) = 0;
    virtual void OnAdRemoved() = 0;  // taken off the screen by the SDK (a dislike, a destroy)
    virtual void OnRenderFail(int code, const std::string& message) = 0;
};

// The "why don't you want this ad" sheet of an express banner.
class IDislikeInteractionListener {
public:
    virtual ~IDislikeInteractionListener() = default;
    virtual void OnSelected(int option, const std::string& text, bool enforce) = 0;
    virtual void OnShow() = 0;
    virtual void OnCancel() = 0;
};

// App downloads started from an ad of interaction type AD_INTERACTION_DOWNLOAD.
class IAppDownloadListener {
public:
    virtual ~IAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(int64_t totalBytes, int64_t currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(int64_t totalBytes, int64_t currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(int64_t totalBytes, int64_t currentBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(int64_t totalBytes, const std::string& fileName, const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

}  // namespace engine::ads
