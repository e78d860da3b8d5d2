// The pictures of our house ads, painted by code into sprites: the key art of a night on the island
// (sky, stars, moon, sea, the island with its pines), the survivor, two walking frames of the
// horde, a barricade, a muzzle flash, the game's icon and the small chrome (rating star, close
// cross, play mark). Painting is plain CPU work on pixel buffers, safe on any thread: the local ad
// service paints while it "downloads" a creative, off the frame thread.
#pragma once

#include <string>

#include "engine/gui/Sprite.h"
#include "engine/math/Color.h"

namespace engine::ads {

// One promotion of our own: what its ads say and how they look.
struct HouseCampaign {
    std::string title;  // app name as the ads show it
    std::string tagline;
    std::string callToAction;
    int interactionType;                     // AdInteractionType (AdSlot.h)
    Color skyTop, skyHorizon, glow, accent;  // night sky, horizon, dusk glow, buttons and badges
    float rating;                            // stars out of 5 on the ads' store line
};

// The campaigns the house-ad service rotates through; index by request.
const HouseCampaign& HouseCampaignAt(int index);
int HouseCampaignCount();

struct HouseAdArt {
    SpritePtr sky, dusk, stars, moon, sea, island;
    SpritePtr survivor, zombieA, zombieB, barricade, flash;
    SpritePtr icon, star, cross, play;

    // Paints every sprite for `campaign` (a few milliseconds of CPU).
    static HouseAdArt Paint(const HouseCampaign& campaign);
};

}  // namespace engine::ads
