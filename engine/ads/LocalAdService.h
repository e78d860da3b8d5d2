// Our own ad service: house ads for the game itself, served on every platform without a network
// SDK. It behaves like an ad network: answers come after a latency, some requests find no ad, the
// server can fail, and without a network nothing is served; every answer and every interaction
// reaches the game as an SDK event at a frame boundary. The mode and times are LocalAdSettings.
//
// Work off the frame thread: a worker paints each creative's pictures (the "download" of the ad)
// and posts the answers to the frame thread (engine/app/MainThread) with their release times, so
// latencies are measured on the frame clock and tests stay deterministic.
//
// Its Android side on desktop: the splash manager class (SPLASH_MANAGER_CLASS) is registered with
// the desktop Android bridge, and ad handles' Java objects are stand-ins that lead back to the ads.
#pragma once

#include <memory>
#include <vector>

#include "engine/ads/AdManager.h"
#include "engine/ads/HouseAdView.h"
#include "engine/ads/LocalAdSettings.h"

namespace engine::ads {

class LocalAdService final : public AdService {
public:
    explicit LocalAdService(LocalAdSettings settings = {});
    ~LocalAdService() override;  // stops the worker
    LocalAdService(const LocalAdService&) = delete;
    LocalAdService& operator=(const LocalAdService&) = delete;

    // AdService -------------------------------------------------------------------------------------
    void Init(InitCallback done) override;
    std::shared_ptr<AdNative> CreateAdNative() override;
    void RequestPermissionIfNecessary() override;
    void ShowExpressBannerAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                             std::shared_ptr<IExpressAdInteractionListener> listener,
                             std::shared_ptr<IDislikeInteractionListener> dislike) override;
    void ShowExpressInterstitialAd(const AndroidJavaObject& activity, const AndroidJavaObject& ad,
                                   std::shared_ptr<IExpressAdInteractionListener> listener) override;
    void DestroyExpressAd(const AndroidJavaObject& ad) override;
    void Shutdown() override;  // every view on screen is taken down

    // Switches how later requests are answered (a debug switch; answers on their way keep theirs).
    void SetMode(LocalAdMode mode);

    // Observation (tests, diagnostics) --------------------------------------------------------------
    struct Request {
        HouseAdFormat format;
        AdSlot slot;  // kept in memory only; the service never logs a slot
    };
    const std::vector<Request>& requests() const;
    int permissionRequests() const;
    int initCalls() const;
    const LocalAdSettings& settings() const;
    // The view of `format` on screen in the active scene, or null.
    HouseAdView* ViewOnScreen(HouseAdFormat format) const;
    // Blocks until the worker has painted and posted every answer asked for so far.
    void WaitUntilIdle();

    struct Core;  // shared with the handles and the posted answers

private:
    void ShowExpress(const AndroidJavaObject& activity, const AndroidJavaObject& object, HouseAdFormat format,
                     std::shared_ptr<IExpressAdInteractionListener> listener,
                     std::shared_ptr<IDislikeInteractionListener> dislike);
    std::shared_ptr<Core> _core;
};

}  // namespace engine::ads
