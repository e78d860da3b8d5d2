/*
 * Builds a local ad service from the parsed options, hands its ownership to the ad manager, then
 * sets the process-wide network reachability.
 */
#include "app/nightshore/AdsSetup.h"

#include <memory>

#include "engine/ads/LocalAdService.h"
#include "engine/app/App.h"

namespace nightshore {

void ApplyAdsOptions(const Options& options) {
    engine::ads::LocalAdSettings settings;
    engine::ads::ParseLocalAdMode(options.adsMode, settings.mode);  // checked by ParseOptions
    settings.seed = options.seed;
    engine::ads::AdManager::Install(std::make_unique<engine::ads::LocalAdService>(settings));
    // Taken from the option alone: the machine's real connection is not consulted here.
    engine::App::SetInternetReachability(options.offline ? engine::NetworkReachability::NotReachable
                                                         : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace nightshore
