// The game scene's deep-water banner: up while the water over the feet is deeper than a wade, down
// in the shallows and on land, long before the eyes reach the drowning line.
#include <gtest/gtest.h>

#include "content/Scenes.h"
#include "content/game_scene/DeepWater.h"
#include "engine/gui/Text.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "tests/support/SceneHarness.h"

using namespace engine;

TEST(DeepWaterWarning, ShowsWhileWadingDeepAndGoesInTheShallows) {
    test::SceneHarness h;
    content::RegisterScenes();
    h.Load(content::GAME_SCENE);
    h.Step();
    GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_NE(player, nullptr);
    auto* warning = player->GetComponentInChildren<content::DeepWaterWarning>();
    ASSERT_NE(warning, nullptr);
    GameObject* banner = warning->banner.Get();
    ASSERT_NE(banner, nullptr);
    auto* text = banner->GetComponentInChildren<Text>(true);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, content::DeepWaterTexts::WARNING);

    const Vector3 start = player->transform()->Position();
    const float eyeAboveCentre = warning->transform()->Position().y - start.y;
    struct Case {
        float feet;  // height of the feet; the sea's surface is at 0
        bool warned;
    } cases[] = {{3, false}, {-0.5f, false}, {-1.5f, true}, {-4, true}, {-0.2f, false}};
    for (const Case& c : cases) {
        const float centre = c.feet + warning->eyeHeight - eyeAboveCentre;
        player->transform()->SetPosition({start.x, centre, start.z});
        h.Step();
        EXPECT_EQ(warning->Warning(), c.warned) << "feet at " << c.feet;
        EXPECT_EQ(banner->ActiveSelf(), c.warned) << "feet at " << c.feet;
        EXPECT_TRUE(player->ActiveInHierarchy()) << "the warning comes before the end, feet at " << c.feet;
    }
    EXPECT_GT(-4 + warning->eyeHeight, game::PlayerCamera::WATER_HEIGHT) << "a warned player can still turn back";
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}
