// The download listener both ad controllers attach to delivered ads: it only logs the progress of
// an app download started from an ad. `failedLevel` is the level of the failure line.
#pragma once

#include <string>

#include "engine/ads/AdListeners.h"
#include "engine/log/Log.h"

namespace game {

class AdsDownloadListener final : public engine::ads::IAppDownloadListener {
public:
    explicit AdsDownloadListener(engine::LogType failedLevel) : _failedLevel(failedLevel) {}

    void OnIdle() override {}
    void OnDownloadActive(int64_t total, int64_t current, const std::string&, const std::string& app) override {
        engine::Log::Info("Ad download of " + app + ": " + Percent(total, current));
    }
    void OnDownloadPaused(int64_t total, int64_t current, const std::string&, const std::string& app) override {
        engine::Log::Info("Ad download of " + app + " paused at " + Percent(total, current));
    }
    void OnDownloadFailed(int64_t total, int64_t current, const std::string&, const std::string& app) override {
        engine::Log::Write(_failedLevel, "Ad download of " + app + " failed at " + Percent(total, current));
    }
    void OnDownloadFinished(int64_t, const std::string&, const std::string& app) override {
        engine::Log::Info("Ad download of " + app + " finished");
    }
    void OnInstalled(const std::string&, const std::string& app) override {
        engine::Log::Info("Ad download of " + app + " installed");
    }

private:
    static std::string Percent(int64_t total, int64_t current) {
        return std::to_string(total > 0 ? current * 100 / total : 0) + "%";
    }
    engine::LogType _failedLevel;
};

}  // namespace game
