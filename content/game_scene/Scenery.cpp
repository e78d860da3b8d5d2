// Small things that make the island livelier: the groves' trees turned every which way, a weather
// mast on the hill above the landing beach whose cup anemometer spins in the breeze, and a contact probe on the
// path beside it that notes (as information lines) whoever walks through it.
#include "content/game_scene/GameScene.h"
#include "content/game_scene/Island.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/scenery/GameMap.h"
#include "game/scenery/Map.h"
#include "game/scenery/Rotate.h"
#include "game/scenery/Test.h"

namespace content {

using namespace engine;

namespace {

constexpr float MAST_X = -7, MAST_Z = 314;  // on the hillside, left of the player's first view
constexpr float MAST_HEIGHT = 3.4f;         // units
constexpr float ANEMOMETER_TURNS = 0.7f;    // turns per second in a steady breeze
const Color MAST_GREY(0.62f, 0.64f, 0.66f, 1), CUP_RED(0.78f, 0.20f, 0.16f, 1), HUB_DARK(0.18f, 0.19f, 0.21f, 1);

void Part(const char* name, Transform* parent, Vector3 localPosition, float yaw, Vector3 size, Color color,
          const std::shared_ptr<Material>& material) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(localPosition);
    g->transform()->SetLocalEulerAngles({0, yaw, 0});
    g->AddComponent<MeshRenderer>(Primitives::Box(size, color), material);
}

void BuildWeatherMast(Transform* root) {
    auto material = std::make_shared<Material>(nullptr, "WeatherMast");
    const float ground = IslandHeight(MAST_X, MAST_Z);
    GameObject* mast = GameObject::Create("WeatherMast", root);
    mast->transform()->SetPosition({MAST_X, ground, MAST_Z});
    Part("Pole", mast->transform(), {0, MAST_HEIGHT / 2, 0}, 0, {0.12f, MAST_HEIGHT, 0.12f}, MAST_GREY, material);
    Part("Foot", mast->transform(), {0, 0.1f, 0}, 45, {0.6f, 0.2f, 0.6f}, HUB_DARK, material);

    // The spinning head: a hub with three arms, a cup at the end of each.
    GameObject* head = GameObject::Create("Anemometer", mast->transform());
    head->transform()->SetLocalPosition({0, MAST_HEIGHT + 0.1f, 0});
    head->AddComponent<game::Rotate>()->rotationsPerSecond = ANEMOMETER_TURNS;
    Part("Hub", head->transform(), {}, 0, {0.22f, 0.22f, 0.22f}, HUB_DARK, material);
    for (int i = 0; i < 3; ++i) {
        GameObject* arm = GameObject::Create("Arm", head->transform());
        arm->transform()->SetLocalEulerAngles({0, 120.0f * float(i), 0});
        Part("Rod", arm->transform(), {0, 0, 0.35f}, 0, {0.05f, 0.05f, 0.7f}, MAST_GREY, material);
        Part("Cup", arm->transform(), {0.09f, 0, 0.72f}, 0, {0.18f, 0.2f, 0.2f}, CUP_RED, material);
    }

    // The probe stands on the path a step from the mast, clear of the ground: it touches nothing
    // until someone walks through it.
    GameObject* probe = GameObject::Create("Probe", root);
    probe->transform()->SetPosition({MAST_X + 2.5f, IslandHeight(MAST_X + 2.5f, MAST_Z) + 1.2f, MAST_Z});
    probe->AddComponent<game::Test>();
}

}  // namespace

void BuildScenery(GameSceneParts& parts) {
    GameObject* root = GameObject::Create("Scenery");
    root->AddComponent<game::GameMap>();
    auto* map = root->AddComponent<game::Map>();
    map->threes = parts.scene->Find("Trees");
    map->Three();  // set once, as the level was laid out; nothing turns them in play
    BuildWeatherMast(root->transform());
}

}  // namespace content
