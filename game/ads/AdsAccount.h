// The game's ad account: the slot id of each placement, and the user id and media-extra text sent
// with rewarded requests. One place for all of them, read by GameAds and MenuAds when they build a
// request. These values identify the account to the ad network: they go into requests only and are
// never written to the log.
#pragma once

#include <string>

namespace game {

struct AdsAccount {
    std::string rewardVideoSlotId = "946211804";        // in-game rewarded video
    std::string fullScreenVideoSlotId = "946211813";    // in-game full-screen video
    std::string splashSlotId = "887461230";             // menu splash
    std::string bannerSlotId = "946211827";             // menu express banner
    std::string interstitialSlotId = "946211835";       // menu express interstitial
    std::string userId = "nightshore-player";           // rewarded: the player the reward is for
    std::string mediaExtra = "nightshore:crate-bonus";  // rewarded: handed back to the account's callback

    // The process's account settings; a build for another account replaces them before the menu.
    static AdsAccount& Current() {
        static AdsAccount account;
        return account;
    }
};

}  // namespace game
