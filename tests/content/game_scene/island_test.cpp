// The island of the game scene: every spot the morning drop can choose is dry land inside the
// beach, and offshore the seabed falls away all round to a deep floor that runs past the field's
// edge, so wading out warns first and then ends the game.
#include "content/game_scene/Island.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/Scenes.h"
#include "content/game_scene/DeepWater.h"
#include "content/game_scene/Underwater.h"
#include "engine/gui/Canvas.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "game/inventory/Drop.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerMovement.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/support/SceneHarness.h"

using namespace engine;
using engine::test::Frame;

namespace {
constexpr float EYE_HEIGHT = 1.7f;  // the player's eye above the feet
constexpr float BEACH_TOP = 1.5f;   // units: sand below this, grass above

// Ground under the player where the eye sinks past the drowning line.
constexpr float DROWNING_GROUND = game::PlayerCamera::WATER_HEIGHT - EYE_HEIGHT;

// The coast along the ray from the centre at `angle`: the farthest point still at or above the sea.
float CoastAlong(float angle) {
    float dx = std::cos(angle), dz = std::sin(angle), coast = 0;
    for (float r = 0; r < content::ISLAND_FIELD_SIZE / 2; r += 0.5f)
        if (content::IslandHeight(r * dx, r * dz) >= 0) coast = r;
    return coast;
}
}  // namespace

TEST(Island, TheWholeDropSquareIsDryLandWellInsideTheBeach) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    GameObject* island = scene.Find("Island");
    ASSERT_NE(island, nullptr);
    auto* collider = island->GetComponent<TerrainCollider>();
    ASSERT_TRUE(collider && collider->heightField && collider->heightField->Valid());
    const HeightField& field = *collider->heightField;
    const Vector3 origin = island->transform()->Position();

    // Every sample of the collider's field round which a crate can land stands above the sand.
    const float lo = float(game::Drop::AREA_MIN), hi = float(game::Drop::AREA_END - 1);
    float lowest = 1e9f;
    int samples = 0;
    for (int k = 0; k < field.samplesZ; ++k)
        for (int i = 0; i < field.samplesX; ++i) {
            float x = origin.x + float(i) * field.cellSize, z = origin.z + float(k) * field.cellSize;
            if (x < lo - field.cellSize || x > hi + field.cellSize || z < lo - field.cellSize ||
                z > hi + field.cellSize)
                continue;
            lowest = std::min(lowest, field.At(i, k));
            ++samples;
        }
    EXPECT_GT(samples, 300 * 300 / 4 * 4) << "the field covers the square";
    EXPECT_GT(lowest, BEACH_TOP) << "the drop square reaches onto the sand or the sea";

    // Round the square's edge the coast keeps a beach's width away (the corners are the closest).
    for (float t = lo; t <= hi; t += 1)
        for (auto [x, z] : {std::pair{t, lo}, std::pair{t, hi}, std::pair{lo, t}, std::pair{hi, t}})
            ASSERT_GT(content::IslandInland(x, z), 30) << "at " << x << ", " << z;

    // The physics world agrees: a ray down anywhere over the square meets the island's ground on land.
    h.Step();
    for (float x : {lo, -150.0f, 0.0f, 150.0f, hi})
        for (float z : {lo, -150.0f, 0.0f, 150.0f, hi}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast({x, 200, z}, {0, -1, 0}, hit, 400, LayerMask::Layer(game::GROUND_LAYER)))
                << x << ", " << z;
            EXPECT_GT(hit.point.y, BEACH_TOP) << x << ", " << z;
        }
    EXPECT_TRUE(h.problems().empty()) << h.problems().front();
}

TEST(Island, OffshoreTheSeabedFallsAwayToADeepFloorAllRound) {
    for (int direction = 0; direction < 72; ++direction) {
        const float angle = float(direction) * 6.2831853f / 72;
        const float coast = CoastAlong(angle), dx = std::cos(angle), dz = std::sin(angle);
        ASSERT_GT(coast, 400) << "angle " << angle;
        // Down from the coast to the field's edge with no bar or shoal out there: the ground never
        // rises more than a ripple above the deepest point passed, and past the drowning line it
        // never comes back above it.
        float deepest = 0, warned = 0, drowned = 0;
        for (float o = 1; coast + o < content::ISLAND_FIELD_SIZE / 2; o += 1) {
            float ground = content::IslandHeight((coast + o) * dx, (coast + o) * dz);
            ASSERT_LT(ground, std::min(deepest + 0.2f, 0.0f) + 1e-4f) << "angle " << angle << ", " << o << " offshore";
            if (drowned) {
                ASSERT_LT(ground, DROWNING_GROUND) << "angle " << angle << ", " << o << " offshore";
            }
            deepest = std::min(deepest, ground);
            if (!warned && -ground > content::DeepWaterWarning::WARNING_DEPTH) warned = o;
            if (!drowned && ground < DROWNING_GROUND) drowned = o;
        }
        // The banner comes a good wade before the end, and the end comes soon after: deep water is deep.
        EXPECT_GT(drowned - warned, 15) << "angle " << angle;
        EXPECT_LT(drowned, 80) << "angle " << angle;
        EXPECT_LT(content::IslandHeight((coast + 250) * dx, (coast + 250) * dz), -(content::SEABED_DEPTH - 1))
            << "angle " << angle;
    }
    EXPECT_GT(content::SEABED_DEPTH, 30) << "tens of units deep";

    // The field's whole border lies on the deep floor, and the floor runs on beyond it.
    auto field = content::IslandHeightField();
    for (int i = 0; i < field->samplesX; ++i)
        for (float h :
             {field->At(i, 0), field->At(i, field->samplesZ - 1), field->At(0, i), field->At(field->samplesX - 1, i)})
            ASSERT_FLOAT_EQ(h, -content::SEABED_DEPTH);
    for (auto [x, z] : {std::pair{2000.0f, 0.0f}, std::pair{-900.0f, 700.0f}, std::pair{0.0f, -5000.0f}})
        EXPECT_FLOAT_EQ(content::IslandHeight(x, z), -content::SEABED_DEPTH);
}

// On the real island, standing on the seabed out from the start's beach: dry in the shallows,
// warned (and looking at the seabed through the water) further out, and over in the deep.
TEST(Island, WadingOutTheWarningComesFirstThenTheDeepEndsTheGame) {
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    h.Step();
    GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_NE(player, nullptr);
    auto* warning = player->GetComponentInChildren<content::DeepWaterWarning>();
    ASSERT_NE(warning, nullptr);
    GameObject* seabed = scene.Find("Island")->transform()->Find("Seabed")->gameObject();
    ASSERT_NE(seabed, nullptr);
    EXPECT_FALSE(seabed->ActiveSelf()) << "hidden by the sea from above";

    const Vector3 start = player->transform()->Position();
    const float angle = std::atan2(start.z, start.x), coast = CoastAlong(angle);
    const float dx = std::cos(angle), dz = std::sin(angle);
    struct Case {
        float offshore;  // units from the coast
        bool warned, underwater, alive;
    } cases[] = {{-5, false, false, true}, {8, false, false, true}, {40, true, true, true}, {120, true, true, false}};
    for (const Case& c : cases) {
        float x = (coast + c.offshore) * dx, z = (coast + c.offshore) * dz;
        player->transform()->SetPosition({x, content::IslandHeight(x, z) + 1.1f, z});
        h.RunSeconds(0.5f);  // settles on the seabed under gravity
        EXPECT_EQ(player->ActiveInHierarchy(), c.alive) << c.offshore << " offshore";
        if (!c.alive) break;
        EXPECT_EQ(warning->Warning(), c.warned) << c.offshore << " offshore";
        EXPECT_EQ(seabed->ActiveSelf(), c.underwater) << c.offshore << " offshore";
        EXPECT_NEAR(player->transform()->Position().y - 1, content::IslandHeight(x, z), 0.2f) << "on the seabed";
    }
}

// Under the water the eye sees the seabed at its feet, not the water's empty colour; the seabed's
// chunks are what draws there (switched off, the same spot shows the water's colour).
TEST(Island, UnderTheWaterTheSeabedShowsBelowTheEye) {
    REQUIRE_GL();
    test::SceneHarness h;
    content::RegisterScenes();
    Scene& scene = h.Load(content::GAME_SCENE);
    test::ScopedRenderer r(320, 180);
    ASSERT_TRUE(r.ok());
    h.Step();
    GameObject* player = game::PlayerMovement::player.Get();
    ASSERT_NE(player, nullptr);
    GameObject* seabed = scene.Find("Island")->transform()->Find("Seabed")->gameObject();
    const Vector3 start = player->transform()->Position();
    const float angle = std::atan2(start.z, start.x), coast = CoastAlong(angle) + 40;
    const float x = coast * std::cos(angle), z = coast * std::sin(angle);
    player->transform()->SetPosition({x, content::IslandHeight(x, z) + 1.1f, z});
    h.RunSeconds(0.5f);
    ASSERT_TRUE(player->ActiveInHierarchy());
    ASSERT_TRUE(seabed->ActiveSelf());
    for (Canvas* hud : scene.FindObjectsOfType<Canvas>()) hud->gameObject()->SetActive(false);  // the world only
    h.Step();
    Frame under;
    ASSERT_TRUE(under.Read(*r));
    if (const char* dir = std::getenv("NIGHTSHORE_TEST_PNG_DIR")) r->SavePng(std::string(dir) + "/underwater.png");
    auto differs = [](const uint8_t* a, const uint8_t* b) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a[c]) - int(b[c])));
        return d;
    };
    const uint8_t* water = under.At(160, 90);  // level ahead, into the open water: its own colour
    EXPECT_GT(differs(under.At(160, 4), water), 12) << "the seabed under the feet";

    // The same view with the seabed's chunks off: nothing but water there.
    seabed->SetActive(false);
    auto* view = player->GetComponentInChildren<content::UnderwaterView>();
    ASSERT_NE(view, nullptr);
    view->seabed = Ref<GameObject>();
    h.Step();
    Frame empty;
    ASSERT_TRUE(empty.Read(*r));
    EXPECT_LT(differs(empty.At(160, 4), empty.At(160, 90)), 6);
}
