/*
 * Runs the ad service on the desktop: it decides each load request, paints the house art, and
 * turns what the player does in a view into SDK listener events. A load is decided on the frame
 * thread, its creatives are filled in on one worker thread, and the answer is posted back to the
 * frame thread for its due time. Showing an ad opens a `HouseAdView` whose callbacks post events,
 * so listeners hear of them at a later frame boundary. Everything hangs on one shared `Core`,
 * which ads, loaders and posted work hold weakly, so they go quiet once the service is destroyed.
 * The end of the code keeps the installed service and replaces it.
 */
#include "engine/ads/LocalAdService.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>

#include "engine/android/DesktopAndroidBridge.h"
#include "engine/app/App.h"
#include "engine/app/MainThread.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine::ads {

namespace {

constexpr const char* SPLASH_AD_CLASS = "com.nightshore.ads.SplashAd";
constexpr const char* EXPRESS_AD_CLASS = "com.nightshore.ads.ExpressAd";
constexpr int REWARD_AMOUNT = 1;
constexpr const char* REWARD_NAME = "Supply crate";
// 48 MiB is 50,331,648, which fits an int before it is widened. `StartDownload` reports it in
// quarters of 12 MiB.
constexpr int64_t DOWNLOAD_BYTES = 48 * 1024 * 1024;

// One background thread running jobs in order.
class Worker {
public:
    Worker() : _thread([this] { Loop(); }) {}
    // Stopping does not discard work: `Loop` returns only when the queue is empty, so the join
    // waits for every job already queued.
    ~Worker() {
        {
            std::lock_guard lock(_mutex);
            _stop = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    void Run(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_all();
    }
    // Blocks the caller until the queue is empty and the last job has returned. It must not be
    // called from inside a job, because that job keeps `_busy` true and the wait would never end.
    void WaitUntilIdle() {
        std::unique_lock lock(_mutex);
        _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
    }

private:
    void Loop() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
            if (_jobs.empty()) return;  // stopping with nothing left
            auto job = std::move(_jobs.front());
            _jobs.pop_front();
            // The job has left the queue but has not run yet, so an empty queue alone does not
            // mean idle. `_busy` covers that gap for `WaitUntilIdle`.
            _busy = true;
            // The lock is released while the job runs, so the frame thread can queue more work
            // during a long paint without waiting for it.
            lock.unlock();
            job();
            lock.lock();
            _busy = false;
            if (_jobs.empty()) _idle.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<std::function<void()>> _jobs;
    bool _busy = false, _stop = false;
    // Declared last because the thread starts in the constructor and uses the mutex, conditions,
    // queue and flags at once; they must be initialised before it.
    std::thread _thread;
};

// The answer the service decided on for one request.
struct Verdict {
    int code = 0;  // 0: an ad
    std::string message;
    // Set for failures too, so an error takes as long to arrive as an ad would.
    double due = 0;  // realtime at which the answer arrives
    int campaign = 0;
    bool ok() const { return code == 0; }
};

}  // namespace

// The state behind the service. The frame thread owns all of it except `art`, which belongs to the
// worker, so neither side needs a lock. It lives in a shared_ptr so that ads, loaders and posted
// work can hold it weakly and notice when the service has gone.
struct LocalAdService::Core : std::enable_shared_from_this<Core> {
    explicit Core(LocalAdSettings s) : settings(s), rng(s.seed) {}

    LocalAdSettings settings;
    std::mt19937 rng;  // frame thread only
    std::vector<Request> requests;
    int permissionRequests = 0, initCalls = 0;
    std::vector<Ref<HouseAdView>> views;  // on screen or gone
    std::shared_ptr<DesktopJavaObject> splashManager;
    Ref<HouseAdView> splashView;
    std::map<int, std::shared_ptr<const HouseAdArt>> art;  // worker only: painted once per campaign
    Worker worker;                                         // last: stops before the rest goes

    // Frame thread: what this request gets and when.
    Verdict Decide(HouseAdFormat format, const AdSlot& slot) {
        requests.push_back({format, slot});
        std::uniform_real_distribution<float> u(0, 1);
        Verdict v;
        // Slow mode replaces the latency and its jitter but leaves the fill rate in force.
        // Otherwise, with a latency of 0.5 and a jitter of 0.4, a draw of 0.25 gives 0.5 + 0.4 *
        // 0.25 = 0.6 seconds.
        float latency = settings.mode == LocalAdMode::Slow
                            ? settings.slowLatencySeconds
                            : settings.latencySeconds + settings.latencyJitterSeconds * u(rng);
        // Real time is used because a video stops the game's time; an answer due while one plays
        // still arrives.
        v.due = Time::realtimeSinceStartup() + latency;
        v.campaign = int(rng() % unsigned(HouseCampaignCount()));
        bool express = format == HouseAdFormat::Banner || format == HouseAdFormat::Interstitial;
        bool filled = u(rng) < settings.fillRate;
        if (slot.codeId.empty()) v.code = AD_ERROR_BAD_SLOT, v.message = "the request has no slot id";
        else if (express && (slot.adCount < 1 || slot.adCount > 3))
            v.code = AD_ERROR_BAD_REQUEST, v.message = "an express request asks for 1 to 3 ads";
        else if (App::internetReachability() == NetworkReachability::NotReachable)
            v.code = AD_ERROR_NO_NETWORK, v.message = "no network: the ad could not be fetched";
        else if (settings.mode == LocalAdMode::Error)
            v.code = AD_ERROR_SERVER, v.message = "the house-ad server failed";
        else if (settings.mode == LocalAdMode::NoFill || (!filled && !express))
            v.code = AD_ERROR_NO_FILL, v.message = "no ad is available for this slot";
        return v;
    }

    // Worker: the creative of a campaign, painted on first use.
    std::shared_ptr<const HouseAdArt> ArtFor(int campaign) {
        // Looking up a new campaign inserts an empty pointer, which the next line fills. The map
        // has no lock, so calling this from the frame thread would race with the worker.
        auto& slot = art[campaign];
        if (!slot) slot = std::make_shared<const HouseAdArt>(HouseAdArt::Paint(HouseCampaignAt(campaign)));
        return slot;
    }

    // Any thread: `work` runs on the frame thread at the first frame from `due` on, while the
    // service still exists.
    void Post(double due, std::function<void()> work) {
        // A `due` of 0 is already past, which callers use to mean the next chance on the frame
        // thread. The weak pointer keeps queued work from holding a stopped service alive: the
        // work is dropped instead.
        MainThread::Post(
            [alive = weak_from_this(), work = std::move(work)] {
                if (alive.lock()) work();
            },
            due);
    }

    // Opens a view and remembers it, so that `Shutdown` can take it down and `ViewOnScreen` can
    // find it. Returns null, and records nothing, when no view could be opened.
    HouseAdView* Open(HouseAdFormat format, std::vector<HouseAdView::Creative> creatives, float wDp, float hDp,
                      HouseAdCallbacks callbacks) {
        HouseAdView* view = HouseAdView::Open(format, std::move(creatives), settings, wDp, hDp, std::move(callbacks));
        if (view) views.push_back(view);
        return view;
    }

    void EnsureJavaSide();
};

namespace {

using Core = LocalAdService::Core;

// State shared by every local ad handle.
struct AdState {
    // Weak, so an ad the game keeps does not hold the service alive. Once it has expired, `Emit`
    // and `StartDownload` do nothing.
    std::weak_ptr<Core> core;
    HouseAdFormat format;
    int campaign = 0;
    AdSlot slot;
    std::vector<HouseAdView::Creative> creatives;  // set by the worker before the ad is delivered
    // `cached` and `shown` gate videos: `OpenVideo` wants the first true and the second false.
    // Splash and express ads set `shown` but are not refused because of it.
    bool disposed = false, cached = false, shown = false;
    std::shared_ptr<IAppDownloadListener> download;
    float downloadState = -1;  // -1 none, 0..1 under way, 1 finished, 2 installed
    Ref<HouseAdView> view;
    std::shared_ptr<DesktopJavaObject> java;
};

template <class Handle>
class LocalAd : public Handle, public std::enable_shared_from_this<LocalAd<Handle>> {
public:
    using Base = LocalAd<Handle>;
    AdState state;

    int GetInteractionType() const override { return HouseCampaignAt(state.campaign).interactionType; }
    bool IsDisposed() const override { return state.disposed; }
    void Dispose() override {
        if (state.disposed) return;
        // The flag goes up first, so events already posted through `Emit` and the remaining
        // download steps find it set and are dropped. A second call returns early.
        state.disposed = true;
        if (state.view) state.view->Remove();
        state.download.reset();
        state.java.reset();
    }
    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener) override {
        if (state.disposed) return;
        state.download = std::move(listener);
        if (GetInteractionType() != AD_INTERACTION_DOWNLOAD || !state.download) return;
        // The listener is copied into the posted call, so the idle event reaches the one set here
        // even if another replaces it before the frame boundary.
        if (auto core = state.core.lock()) core->Post(0, [d = state.download] { d->OnIdle(); });
    }

    // The app download a touch on a download-type ad starts: progress, finished, installed.
    void StartDownload() {
        auto core = state.core.lock();
        if (!core || GetInteractionType() != AD_INTERACTION_DOWNLOAD || state.downloadState >= 0) return;
        // Set at once rather than in the first posted step, so a second click in the same frame
        // fails the `>= 0` test and cannot start a second download.
        state.downloadState = 0;
        const HouseCampaign& c = HouseCampaignAt(state.campaign);
        std::string file = "nightshore-expansion.apk", app = c.title;
        double now = Time::realtimeSinceStartup(), length = std::max(core->settings.downloadSeconds, 0.1f);
        auto self = this->shared_from_this();
        for (int step = 0; step <= 4; ++step) {
            double at = now + length * step / 4;
            // Each step holds the ad strongly, so a download runs on after its view has closed,
            // until the ad is disposed. The listener is read when the step runs: one set halfway
            // hears the remaining steps.
            core->Post(at, [self, step, file, app] {
                if (self->state.disposed) return;
                auto& d = self->state.download;
                int64_t bytes = DOWNLOAD_BYTES * step / 4;
                // Updated before the listener check, so the view's button follows the progress
                // even when the game listens to nothing. Step 4 gives 1, which stands for
                // finished.
                self->state.downloadState = step / 4.0f;
                if (!d) return;
                if (step < 4) d->OnDownloadActive(DOWNLOAD_BYTES, bytes, file, app);
                else d->OnDownloadFinished(DOWNLOAD_BYTES, file, app);
            });
        }
        core->Post(now + length + 0.5, [self, file, app] {
            if (self->state.disposed) return;
            self->state.downloadState = 2;
            if (self->state.download) self->state.download->OnInstalled(file, app);
        });
    }

    // Gives the view a way to read the progress without holding the ad itself; -1, meaning no
    // download, is the answer once the ad is gone.
    std::function<float()> DownloadProbe() {
        return [weak = this->weak_from_this()] {
            auto self = weak.lock();
            return self ? self->state.downloadState : -1.0f;
        };
    }

    AndroidJavaObject JavaObject(const char* className) const {
        auto* self = const_cast<LocalAd*>(this);
        if (state.disposed) return {};
        if (!self->state.java) {
            self->state.java = std::make_shared<DesktopJavaObject>(className);
            self->state.java->payload = self->weak_from_this();
        }
        return MakeDesktopObject(self->state.java);
    }

    // Posts `event` to the frame thread, dropped if the ad is disposed by then.
    void Emit(std::function<void(LocalAd&)> event) {
        auto core = state.core.lock();
        if (!core) return;
        core->Post(0, [self = this->shared_from_this(), event = std::move(event)] {
            if (!self->state.disposed) event(*self);
        });
    }
};

class LocalRewardVideoAd final : public LocalAd<RewardVideoAd> {
public:
    std::shared_ptr<IRewardAdInteractionListener> interaction;
    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> l) override {
        interaction = std::move(l);
    }
    void ShowRewardVideoAd() override;
};

class LocalFullScreenVideoAd final : public LocalAd<FullScreenVideoAd> {
public:
    std::shared_ptr<IFullScreenVideoAdInteractionListener> interaction;
    void SetFullScreenVideoAdInteractionListener(std::shared_ptr<IFullScreenVideoAdInteractionListener> l) override {
        interaction = std::move(l);
    }
    void ShowFullScreenVideoAd() override;
};

class LocalSplashAd final : public LocalAd<SplashAd> {
public:
    std::shared_ptr<ISplashAdInteractionListener> interaction;
    void SetSplashInteractionListener(std::shared_ptr<ISplashAdInteractionListener> l) override {
        interaction = std::move(l);
    }
    AndroidJavaObject GetAndroidObject() const override { return JavaObject(SPLASH_AD_CLASS); }
};

class LocalExpressAd final : public LocalAd<ExpressAd> {
public:
    int slideIntervalMs = 0;
    std::shared_ptr<IExpressAdInteractionListener> interaction;
    // Read when `ShowExpress` opens a banner; changing it later does not affect a banner already
    // on screen.
    void SetSlideIntervalTime(int ms) override { slideIntervalMs = ms; }
    void SetExpressInteractionListener(std::shared_ptr<IExpressAdInteractionListener> l) override {
        interaction = std::move(l);
    }
    AndroidJavaObject GetAndroidObject() const override { return JavaObject(EXPRESS_AD_CLASS); }
};

// The local ad behind a Java stand-in object, if it is one of `className`.
template <class Ad>
std::shared_ptr<Ad> Unwrap(const AndroidJavaObject& object, const char* className) {
    auto* o = dynamic_cast<DesktopJavaObject*>(object.peer().get());
    if (!o || o->ClassName() != className) return nullptr;
    // The payload has lost its type, so it goes back to the exact base it was stored as and then
    // down to the ad. The class name check above is what makes that downcast valid. The result is
    // null if the ad has been freed, and it may be a disposed ad, so callers test for both.
    return std::static_pointer_cast<Ad>(std::static_pointer_cast<typename Ad::Base>(o->payload.lock()));
}

// Shows a cached video; `onError` reports a video that cannot play.
template <class Ad>
bool OpenVideo(Ad& ad, HouseAdFormat format, HouseAdCallbacks callbacks) {
    auto core = ad.state.core.lock();
    if (!core || ad.state.disposed) return false;
    if (!ad.state.cached || ad.state.shown) {
        Log::Warning(ad.state.shown ? "House ads: this video has already been shown"
                                    : "House ads: the video was shown before it was cached");
        return false;
    }
    callbacks.download = ad.DownloadProbe();
    HouseAdView* view = core->Open(format, ad.state.creatives, 0, 0, std::move(callbacks));
    if (!view) {
        Log::Warning("House ads: no scene to play the video in");
        return false;
    }
    // Marked after the view exists, so a video that found no scene can be tried again, while one
    // that opened cannot be shown twice.
    ad.state.shown = true;
    ad.state.view = view;
    return true;
}

// The callbacks of a view hold its ad, so an ad on screen lives as long as its view.
void LocalRewardVideoAd::ShowRewardVideoAd() {
    auto self = std::static_pointer_cast<LocalRewardVideoAd>(shared_from_this());
    HouseAdCallbacks cb;
    cb.shown = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<LocalRewardVideoAd&>(a).interaction) l->OnAdShow();
        });
    };
    cb.clicked = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<LocalRewardVideoAd&>(a).interaction) l->OnAdVideoBarClick();
        });
        // Starts inside the click itself, while the listener hears of the click at the next frame
        // boundary.
        self->StartDownload();
    };
    cb.completed = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<LocalRewardVideoAd&>(a).interaction) {
                // Both calls sit in one event, so the reward follows the completion within the
                // same frame.
                l->OnVideoComplete();
                l->OnRewardVerify(true, REWARD_AMOUNT, REWARD_NAME);
            }
        });
    };
    cb.closed = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<LocalRewardVideoAd&>(a).interaction) l->OnAdClose();
        });
    };
    if (!OpenVideo(*this, HouseAdFormat::RewardedVideo, std::move(cb)))
        Emit([](LocalAd& a) {
            if (auto l = static_cast<LocalRewardVideoAd&>(a).interaction) l->OnVideoError();
        });
}

void LocalFullScreenVideoAd::ShowFullScreenVideoAd() {
    using Self = LocalFullScreenVideoAd;
    auto self = std::static_pointer_cast<Self>(shared_from_this());
    HouseAdCallbacks cb;
    cb.shown = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnAdShow();
        });
    };
    cb.clicked = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnAdVideoBarClick();
        });
        self->StartDownload();
    };
    cb.skipped = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnSkippedVideo();
        });
    };
    cb.completed = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnVideoComplete();
        });
    };
    cb.closed = [self] {
        self->Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnAdClose();
        });
    };
    if (!OpenVideo(*this, HouseAdFormat::FullScreenVideo, std::move(cb)))
        Emit([](LocalAd& a) {
            if (auto l = static_cast<Self&>(a).interaction) l->OnVideoError();
        });
}

// The loader: each request is decided at once, painted on the worker and answered at its due time.
class LocalAdNative final : public AdNative {
public:
    explicit LocalAdNative(std::weak_ptr<Core> core) : _core(std::move(core)) {}

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override {
        LoadVideo<LocalRewardVideoAd>(HouseAdFormat::RewardedVideo, slot, std::move(listener));
    }
    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener) override {
        LoadVideo<LocalFullScreenVideoAd>(HouseAdFormat::FullScreenVideo, slot, std::move(listener));
    }

    void LoadSplashAd(const AdSlot& slot, std::shared_ptr<ISplashAdListener> listener) override {
        auto core = _core.lock();
        if (Stopped(core, listener) || !listener) return;
        core->EnsureJavaSide();
        Verdict v = core->Decide(HouseAdFormat::Splash, slot);
        auto ad = Make<LocalSplashAd>(*core, HouseAdFormat::Splash, slot, v.campaign);
        // The job takes a raw pointer on purpose. A shared one could be the last, and the worker
        // would then destroy the `Core` and try to join itself. The raw pointer stays valid
        // because the worker finishes its queue before the other members go.
        Core* c = core.get();
        core->worker.Run([c, ad, listener, v] {
            // Filled in before the answer is posted, so the frame thread does not see the ad while
            // the worker is still writing to it.
            if (v.ok()) ad->state.creatives = {{c->ArtFor(v.campaign), HouseCampaignAt(v.campaign)}};
            c->Post(v.due, [ad, listener, v] {
                if (v.ok()) listener->OnSplashAdLoad(ad);
                else listener->OnError(v.code, v.message);
            });
        });
    }

    void LoadExpressBannerAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) override {
        LoadExpress(HouseAdFormat::Banner, slot, std::move(listener));
    }
    void LoadExpressInterstitialAd(const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) override {
        LoadExpress(HouseAdFormat::Interstitial, slot, std::move(listener));
    }

private:
    template <class Ad>
    static std::shared_ptr<Ad> Make(Core& core, HouseAdFormat format, const AdSlot& slot, int campaign) {
        auto ad = std::make_shared<Ad>();
        ad->state.core = core.weak_from_this();
        ad->state.format = format;
        ad->state.slot = slot;
        ad->state.campaign = campaign;
        return ad;
    }

    // A loader outlived by its service still answers, so a load never goes unanswered.
    template <class Listener>
    static bool Stopped(const std::shared_ptr<Core>& core, const std::shared_ptr<Listener>& listener) {
        if (core || !listener) return !core;
        MainThread::Post(
            [listener] { listener->OnError(AD_ERROR_SERVER, "the ad service of this loader has stopped"); });
        return true;
    }

    // Answers twice on success: loaded, then cached. A request at 10 seconds with 0.5 of latency
    // and 2 of caching is loaded at 10.5 and may be shown from 12.5. A failure gets one error and
    // no cached event.
    template <class Ad, class Listener>
    void LoadVideo(HouseAdFormat format, const AdSlot& slot, std::shared_ptr<Listener> listener) {
        auto core = _core.lock();
        if (Stopped(core, listener) || !listener) return;
        Verdict v = core->Decide(format, slot);
        auto ad = Make<Ad>(*core, format, slot, v.campaign);
        Core* c = core.get();
        // Worked out here because the settings belong to the frame thread; the worker gets the
        // finished time.
        const double cached = v.due + core->settings.cacheSeconds;
        core->worker.Run([c, ad, listener, v, cached] {
            if (v.ok()) ad->state.creatives = {{c->ArtFor(v.campaign), HouseCampaignAt(v.campaign)}};
            c->Post(v.due, [ad, listener, v] {
                if (!v.ok()) return listener->OnError(v.code, v.message);
                if constexpr (std::is_same_v<Ad, LocalRewardVideoAd>) listener->OnRewardVideoAdLoad(ad);
                else listener->OnFullScreenVideoAdLoad(ad);
            });
            if (!v.ok()) return;
            // A disposed video is a cancelled download: its cached event never comes.
            c->Post(cached, [ad, listener] {
                if (ad->state.disposed) return;
                // Set before the listener is told, so the game may show the video from inside its
                // cached handler.
                ad->state.cached = true;
                if constexpr (std::is_same_v<Ad, LocalRewardVideoAd>) listener->OnRewardVideoCached();
                else listener->OnFullScreenVideoCached();
            });
        });
    }

    void LoadExpress(HouseAdFormat format, const AdSlot& slot, std::shared_ptr<IExpressAdListener> listener) {
        auto core = _core.lock();
        if (Stopped(core, listener) || !listener) return;
        Verdict v = core->Decide(format, slot);
        // Below the fill rate an express auction answers with an empty list rather than an error.
        std::uniform_real_distribution<float> u(0, 1);
        // One draw decides the whole list: a request for 3 ads gets 3 or none. A failed verdict
        // skips the draw. `Decide` has already limited `adCount` to 1 to 3.
        int count = v.ok() && u(core->rng) < core->settings.fillRate ? slot.adCount : 0;
        std::vector<std::shared_ptr<LocalExpressAd>> ads;
        for (int i = 0; i < count; ++i) ads.push_back(Make<LocalExpressAd>(*core, format, slot, v.campaign + i));
        Core* c = core.get();
        core->worker.Run([c, ads, listener, v, format] {
            for (auto& ad : ads) {
                // A banner rotates through every campaign, starting with its own.
                int n = format == HouseAdFormat::Banner ? HouseCampaignCount() : 1;
                for (int k = 0; k < n; ++k) {
                    // The remainder wraps past the last campaign. With 4 campaigns, a banner
                    // starting at 2 gets 2, 3, 0, 1. It is needed for interstitials too, as the
                    // second and third ad of a request may be numbered past the end.
                    int campaign = (ad->state.campaign + k) % HouseCampaignCount();
                    ad->state.creatives.push_back({c->ArtFor(campaign), HouseCampaignAt(campaign)});
                }
            }
            c->Post(v.due, [ads, listener, v] {
                if (!v.ok()) return listener->OnError(v.code, v.message);
                // A vector of local ads does not convert to a vector of the interface type, so the
                // pointers are copied across one by one.
                std::vector<std::shared_ptr<ExpressAd>> out(ads.begin(), ads.end());
                listener->OnExpressAdLoad(out);
            });
        });
    }

    std::weak_ptr<Core> _core;
};

}  // namespace

// The splash manager's Java side on desktop: shows and takes down the splash view.
void LocalAdService::Core::EnsureJavaSide() {
    DesktopAndroidBridge* bridge = DesktopAndroidBridge::Installed();
    if (!bridge) return;
    if (!splashManager) {
        splashManager = std::make_shared<DesktopJavaObject>(SPLASH_MANAGER_CLASS);
        // `Core` owns the manager and the manager owns these functions, so a strong capture would
        // keep the service alive for good. With a weak one, a manager the bridge still holds does
        // nothing after the service has gone.
        std::weak_ptr<Core> weak = weak_from_this();
        splashManager->Define(SPLASH_SHOW_METHOD, [weak](std::span<const JavaValue> args) -> JavaValue {
            auto core = weak.lock();
            if (!core) return {};
            AndroidJavaObject activity =
                args.size() > 0 ? FromJava<AndroidJavaObject>(args[0], SPLASH_SHOW_METHOD) : AndroidJavaObject();
            AndroidJavaObject object =
                args.size() > 1 ? FromJava<AndroidJavaObject>(args[1], SPLASH_SHOW_METHOD) : AndroidJavaObject();
            auto ad = Unwrap<LocalSplashAd>(object, SPLASH_AD_CLASS);
            if (!activity || !ad || ad->state.disposed) {
                Log::Error("House ads: showSplashAd needs the activity and a splash ad of this service");
                return {};
            }
            // One splash at a time: the earlier one leaves without callbacks, so its listener
            // hears of neither a skip nor a close.
            if (core->splashView) core->splashView->Remove();
            int type = ad->GetInteractionType();
            std::shared_ptr<LocalSplashAd> a = ad;
            HouseAdCallbacks cb;
            cb.shown = [a, type] {
                a->Emit([type](auto& s) {
                    if (auto l = static_cast<LocalSplashAd&>(s).interaction) l->OnAdShow(type);
                });
            };
            cb.clicked = [a, type] {
                a->Emit([type](auto& s) {
                    if (auto l = static_cast<LocalSplashAd&>(s).interaction) l->OnAdClicked(type);
                });
                a->StartDownload();
            };
            cb.skipped = [a] {
                a->Emit([](auto& s) {
                    if (auto l = static_cast<LocalSplashAd&>(s).interaction) l->OnAdSkip();
                });
            };
            cb.timeOver = [a] {
                a->Emit([](auto& s) {
                    if (auto l = static_cast<LocalSplashAd&>(s).interaction) l->OnAdTimeOver();
                });
            };
            cb.closed = [a] {
                a->Emit([](auto& s) {
                    if (auto l = static_cast<LocalSplashAd&>(s).interaction) l->OnAdClose();
                });
            };
            cb.download = ad->DownloadProbe();
            HouseAdView* view = core->Open(HouseAdFormat::Splash, ad->state.creatives, 0, 0, std::move(cb));
            core->splashView = view;
            ad->state.view = view;
            ad->state.shown = view != nullptr;
            return {};
        });
        splashManager->Define(SPLASH_DESTROY_METHOD, [weak](std::span<const JavaValue>) -> JavaValue {
            if (auto core = weak.lock())
                if (core->splashView) core->splashView->Remove();
            return {};
        });
    }
    DesktopJavaClass cls;
    std::shared_ptr<JavaObjectPeer> manager = splashManager;
    cls.staticMethods[SPLASH_MANAGER_GETTER] = [manager](std::span<const JavaValue>) -> JavaValue { return manager; };
    bridge->RegisterClass(SPLASH_MANAGER_CLASS, std::move(cls));
}

LocalAdService::LocalAdService(LocalAdSettings settings) : _core(std::make_shared<Core>(settings)) {
    _core->EnsureJavaSide();
}

// Waits for the worker while `Core` is still whole. Answers already posted are then dropped,
// because their weak pointer has expired, and loaders that remain answer with a server error.
LocalAdService::~LocalAdService() { _core->worker.WaitUntilIdle(); }

// Takes down the views and forgets them. The `Core` stays, so requests under way are still
// answered until the service is destroyed.
void LocalAdService::Shutdown() {
    for (auto& view : _core->views)
        if (HouseAdView* v = view.Get()) v->Remove();
    _core->views.clear();
}

// The result is fixed at the time of the call and delivered after `initSeconds`; a later `SetMode`
// does not change it. A lost network takes precedence over error mode, and the no-fill and slow
// modes still start successfully.
void LocalAdService::Init(InitCallback done) {
    ++_core->initCalls;
    _core->EnsureJavaSide();
    if (!done) return;
    bool online = App::internetReachability() != NetworkReachability::NotReachable;
    bool ok = online && _core->settings.mode != LocalAdMode::Error;
    std::string message = !online ? "no network" : ok ? "house ads ready" : "the house-ad server failed";
    _core->Post(Time::realtimeSinceStartup() + _core->settings.initSeconds, [done, ok, message] { done(ok, message); });
}

std::shared_ptr<AdNative> LocalAdService::CreateAdNative() {
    _core->EnsureJavaSide();
    return std::make_shared<LocalAdNative>(_core);
}

void LocalAdService::RequestPermissionIfNecessary() {
    // A desktop has nothing to grant; the count shows that the game asks.
    ++_core->permissionRequests;
}

void LocalAdService::ShowExpressBannerAd(const AndroidJavaObject& activity, const AndroidJavaObject& object,
                                         std::shared_ptr<IExpressAdInteractionListener> listener,
                                         std::shared_ptr<IDislikeInteractionListener> dislike) {
    ShowExpress(activity, object, HouseAdFormat::Banner, std::move(listener), std::move(dislike));
}

void LocalAdService::ShowExpressInterstitialAd(const AndroidJavaObject& activity, const AndroidJavaObject& object,
                                               std::shared_ptr<IExpressAdInteractionListener> listener) {
    ShowExpress(activity, object, HouseAdFormat::Interstitial, std::move(listener), nullptr);
}

// Banners and interstitials differ only in their format, the banner's dislike sheet and its slides.
void LocalAdService::ShowExpress(const AndroidJavaObject& activity, const AndroidJavaObject& object,
                                 HouseAdFormat format, std::shared_ptr<IExpressAdInteractionListener> listener,
                                 std::shared_ptr<IDislikeInteractionListener> dislike) {
    auto ad = Unwrap<LocalExpressAd>(object, EXPRESS_AD_CLASS);
    // Banners and interstitials share one class name, so `Unwrap` accepts either; the format test
    // is what refuses a banner passed to the interstitial call. The failure is posted, so the
    // listener is not called from inside the show call.
    if (!activity || !ad || ad->state.disposed || ad->state.format != format) {
        const char* what = format == HouseAdFormat::Banner ? "no banner to show in this activity"
                                                           : "no interstitial to show in this activity";
        if (listener) _core->Post(0, [listener, what] { listener->OnRenderFail(AD_ERROR_RENDER, what); });
        return;
    }
    // Unlike a video, an express ad can be shown again; the new view takes the place of the old
    // one.
    if (ad->state.view) ad->state.view->Remove();
    std::shared_ptr<LocalExpressAd> a = ad;
    const float w = ad->state.slot.expressViewAcceptedWidth, h = ad->state.slot.expressViewAcceptedHeight;
    HouseAdCallbacks cb;
    // The size reported is the one the request asked for, not one measured from the view. Both
    // calls share one event, so the render success comes first.
    cb.shown = [a, listener, w, h] {
        a->Emit([listener, w, h](auto&) {
            if (listener) listener->OnRenderSuccess(w, h), listener->OnAdShow();
        });
    };
    cb.clicked = [a, listener] {
        a->Emit([listener](auto&) {
            if (listener) listener->OnAdClicked();
        });
        a->StartDownload();
    };
    if (dislike) {
        cb.dislikeShown = [a, dislike] { a->Emit([dislike](auto&) { dislike->OnShow(); }); };
        cb.disliked = [a, dislike](int option, const std::string& text) {
            a->Emit([dislike, option, text](auto&) { dislike->OnSelected(option, text, false); });
        };
        cb.dislikeCancelled = [a, dislike] { a->Emit([dislike](auto&) { dislike->OnCancel(); }); };
    }
    cb.closed = [a, listener] {
        a->Emit([listener](auto&) {
            if (listener) listener->OnAdClose();
        });
    };
    cb.download = ad->DownloadProbe();
    HouseAdView* view = _core->Open(format, ad->state.creatives, w, h, std::move(cb));
    if (!view) return;
    if (format == HouseAdFormat::Banner) view->slideIntervalMs = ad->slideIntervalMs;
    ad->state.view = view;
    ad->state.shown = true;
    // Kept for `DestroyExpressAd`, which reads it to report the removal; the view's own events use
    // the listener captured above.
    ad->interaction = listener;
}

void LocalAdService::DestroyExpressAd(const AndroidJavaObject& object) {
    auto ad = Unwrap<LocalExpressAd>(object, EXPRESS_AD_CLASS);
    if (!ad || ad->state.disposed) return;
    if (ad->state.view) {
        ad->state.view->Remove();
        // Posted directly rather than through `Emit`, because the ad is disposed a few lines below
        // and `Emit` would drop the event. An ad without a view reports no removal.
        if (auto l = ad->interaction) _core->Post(0, [l] { l->OnAdRemoved(); });
    }
    ad->Dispose();
}

const std::vector<LocalAdService::Request>& LocalAdService::requests() const { return _core->requests; }
int LocalAdService::permissionRequests() const { return _core->permissionRequests; }
int LocalAdService::initCalls() const { return _core->initCalls; }
const LocalAdSettings& LocalAdService::settings() const { return _core->settings; }
// Applies to later decisions; requests already decided keep their verdict and due time.
void LocalAdService::SetMode(LocalAdMode mode) { _core->settings.mode = mode; }
void LocalAdService::WaitUntilIdle() { _core->worker.WaitUntilIdle(); }

HouseAdView* LocalAdService::ViewOnScreen(HouseAdFormat format) const {
    // Searches from the newest view back. A removed view can still exist until the end of the
    // frame, so `removed()` is tested as well as the reference.
    for (auto it = _core->views.rbegin(); it != _core->views.rend(); ++it)
        if (HouseAdView* v = it->Get(); v && v->format() == format && !v->removed()) return v;
    return nullptr;
}

// AdManager --------------------------------------------------------------------------------------

namespace {
std::unique_ptr<AdService>& InstalledService() {
    static std::unique_ptr<AdService> service;
    return service;
}
}  // namespace

// Creates a local service with default settings on first use if none was installed. The reference
// is good until the next `Install`, which destroys the service behind it.
AdService& AdManager::Service() {
    auto& s = InstalledService();
    if (!s) s = std::make_unique<LocalAdService>();
    return *s;
}

// Takes ownership. The old service's views are taken down before it is destroyed. Installing null
// leaves no service, and the next call to `Service` makes a local one.
void AdManager::Install(std::unique_ptr<AdService> service) {
    if (auto& old = InstalledService()) old->Shutdown();
    InstalledService().reset();  // the old one stops before the new one starts
    InstalledService() = std::move(service);
}

// The text must match a name exactly, case included. On failure `out` is left as it was, so a
// caller can put its default there first.
bool ParseLocalAdMode(std::string_view text, LocalAdMode& out) {
    static const std::pair<const char*, LocalAdMode> NAMES[] = {{"fill", LocalAdMode::Fill},
                                                                {"no-fill", LocalAdMode::NoFill},
                                                                {"error", LocalAdMode::Error},
                                                                {"slow", LocalAdMode::Slow}};
    for (auto& [name, mode] : NAMES)
        if (text == name) {
            out = mode;
            return true;
        }
    return false;
}

const char* LocalAdModeName(LocalAdMode mode) {
    switch (mode) {
        case LocalAdMode::Fill: return "fill";
        case LocalAdMode::NoFill: return "no-fill";
        case LocalAdMode::Error: return "error";
        case LocalAdMode::Slow: return "slow";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "fill";
}

}  // namespace engine::ads
