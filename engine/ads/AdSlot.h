// What a game asks the ad SDK for: one ad slot request, and the numbers the SDK answers with
// (interaction types of a delivered ad, error codes of a failed load).
#pragma once

#include <string>

namespace engine::ads {

enum class AdOrientation { Unset, Vertical, Horizontal };

// One request. Sizes the game leaves at 0 are not constrained. The slot id, user id and media-extra
// text belong to the game's ad account: the SDK sends them to the ad network and never logs them.
struct AdSlot {
    std::string codeId;            // the account's slot id for this placement
    bool supportDeepLink = false;  // ads may open other apps directly
    int imageAcceptedWidth = 0;    // pixels of the creative the game can show
    int imageAcceptedHeight = 0;
    float expressViewAcceptedWidth = 0;  // dp of an express (SDK-rendered) view
    float expressViewAcceptedHeight = 0;
    int adCount = 1;         // express ads wanted in one answer, 1..3
    std::string userId;      // rewarded: who is rewarded (server-side verification)
    std::string mediaExtra;  // rewarded: passed back to the account's reward callback
    AdOrientation orientation = AdOrientation::Unset;
};

// What touching a delivered ad does.
inline constexpr int AD_INTERACTION_BROWSER = 2;       // opens a web page
inline constexpr int AD_INTERACTION_LANDING_PAGE = 3;  // opens a page inside the app
inline constexpr int AD_INTERACTION_DOWNLOAD = 4;      // downloads and installs an app
inline constexpr int AD_INTERACTION_DIAL = 5;          // calls a number

// Error codes of OnError and OnRenderFail.
inline constexpr int AD_ERROR_NO_NETWORK = -2;      // the device reports no network
inline constexpr int AD_ERROR_NO_FILL = 20001;      // the network had no ad for this request
inline constexpr int AD_ERROR_BAD_SLOT = 40006;     // the slot id is empty or not the account's
inline constexpr int AD_ERROR_BAD_REQUEST = 40007;  // a size or count the slot cannot serve
inline constexpr int AD_ERROR_SERVER = 50001;       // the ad server failed
inline constexpr int AD_ERROR_RENDER = 60007;       // an express view could not be drawn

}  // namespace engine::ads
