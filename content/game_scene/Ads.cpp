// The game scene's video-ad button: a "free video" chip at the top-right of the HUD, and the ad
// controller it drives.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "content/UiKit.h"
#include "content/game_scene/GameScene.h"
#include "engine/gui/Sprite.h"
#include "game/ads/GameAds.h"

namespace content {

using namespace engine;
using namespace content::ui;

namespace {

// A play mark: a white triangle in a ring, antialiased by distance.
SpritePtr PlayMark() {
    const int n = 64;
    std::vector<uint8_t> px(size_t(n * n * 4));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float fx = x + 0.5f - n / 2.0f, fy = n / 2.0f - (y + 0.5f);
            float r = std::sqrt(fx * fx + fy * fy);
            float ring = std::clamp(1.5f - std::abs(r - 28), 0.0f, 1.0f);
            // Triangle pointing right: inside when left of all three edges.
            float e1 = fx + 9, e2 = -0.5f * fx + 0.866f * fy + 9, e3 = -0.5f * fx - 0.866f * fy + 9;
            float tri = std::clamp(std::min({e1, e2, e3}) + 0.5f, 0.0f, 1.0f);
            uint8_t* p = &px[size_t((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(std::max(ring, tri) * 255));
        }
    return Sprite::Create("hud_play_mark", n, n, std::move(px));
}

}  // namespace

void BuildAds(GameSceneParts& parts) {
    // Left of the pause button in the top-right corner (Settings.cpp), as tall as it.
    Image* chip = Panel("AdButton", parts.canvas->transform(), {1, 1}, {-144, -24}, {330, 104}, BUTTON_ALT);
    Image* mark = Panel("Mark", chip->transform(), {0, 0.5f}, {18, 0}, {64, 64}, TEXT);
    mark->sprite = PlayMark();
    mark->raycastTarget = false;
    Text* caption =
        Label("Caption", chip->transform(), {0, 0.5f}, {96, 0}, {220, 80}, "Free video", 36, TextAnchor::MiddleLeft);
    caption->bold = true;
    auto* button = chip->gameObject()->AddComponent<Button>();
    // Under the pause sheet and the game-over summary (the settings layer, and everything after it,
    // is built before): both take every touch, and a video started over them would run the
    // failed-load path that sets the time scale back to 1 under an open pause sheet.
    if (Transform* settings = parts.canvas->transform()->Find("UILeft"))
        chip->transform()->SetSiblingIndex(settings->GetSiblingIndex());

    auto* ads = GameObject::Create("GameAds")->AddComponent<game::GameAds>();
    ads->play = button;
    ads->playText = caption;
}

}  // namespace content
