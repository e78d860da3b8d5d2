// One minute of sustained fire from the fastest gun at a wall with a crowd of enemy-tagged colliders
// in front of it, frame by frame at 60 frames a second on one core. Measures, in the same run:
//   - the gun path per frame: the trigger (ray, effect taken from its pool, sound, recoil started)
//     plus the sequences that recoil and return effects to their pools, as the frame with the
//     trigger held costs more than the same frame without it;
//   - a bare ray cast against the same colliders, the reference the gun path is compared with;
//   - the scene objects created after the first second of fire, which must be 0 (pools warm).
//
//     bench_guns                 a simulated minute
//     bench_guns --seconds 3     a short smoke run (CI)
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/support/LoggedErrors.h"
#include "content/game_scene/Combat.h"
#include "content/game_scene/GameScene.h"
#include "engine/app/App.h"
#include "engine/audio/AudioBackend.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "engine/screen/Screen.h"
#include "game/core/SceneTags.h"
#include "game/items/GunItem.h"
#include "game/items/UIOperation.h"
#include "game/player/PlayerCamera.h"
#include "game/player/PlayerState.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float FRAME = 1.0f / 60;
constexpr int CROWD_ROWS = 8, CROWD_COLUMNS = 27;  // 216 places, less the open lane
constexpr float CROWD_LANE_X = 4.4f;               // x of the front-row enemy the aim sweeps to

struct Stage {
    content::GameSceneParts parts;
    content::CombatEffects effects;
    Ref<game::GunItem> gun;
    Ref<Transform> hand;
};
Stage stage;
int crowd = 0;  // enemy-tagged colliders in the stage

void BuildStage(Scene& scene) {
    stage.parts = {};
    stage.parts.scene = &scene;
    content::BuildServices(stage.parts);
    content::BuildPlayer(stage.parts);
    content::BuildHud(stage.parts);
    content::LinkPlayerToHud(stage.parts);
    content::BuildHitMarker(stage.parts);
    stage.effects = content::BuildCombatEffects();
    // The action controls' ammunition text, which every shot updates.
    if (!scene.FindObjectOfType<game::UIOperation>(true)) {
        GameObject* op = GameObject::Create("UIOperation", stage.parts.canvas->transform());
        op->AddComponent<RectTransform>()->Place({0.5f, 0}, {0, 120}, {300, 60});
        auto* controls = op->AddComponent<game::UIOperation>();
        GameObject* ammo = GameObject::Create("Ammo", op->transform());
        ammo->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 60});
        controls->gunBullet = ammo->AddComponent<Text>();
    }
    Transform* eye = stage.parts.playerCamera->transform();
    Vector3 at = eye->Position();
    GameObject* ground = GameObject::Create("Ground");
    ground->tag = game::GROUND_TAG;
    ground->layer = game::GROUND_LAYER;
    ground->transform()->SetPosition(stage.parts.player->transform()->Position() - Vector3(0, 1.6f, 0));
    ground->AddComponent<BoxCollider>()->size = {80, 1, 80};
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition(at + Vector3(0, 0, 30));
    wall->AddComponent<BoxCollider>()->size = {40, 10, 1};
    crowd = 0;
    // The crowd stands between the player and the wall; the recoil walks the aim over it, so shots
    // hit enemies and the wall both.
    for (int r = 0; r < CROWD_ROWS; ++r)
        for (int c = 0; c < CROWD_COLUMNS; ++c) {
            if (std::abs(c - CROWD_COLUMNS / 2) <= 1) continue;  // the open lane straight ahead
            ++crowd;
            GameObject* e = GameObject::Create("Enemy");
            e->tag = game::ENEMY_TAG;
            e->transform()->SetPosition(at + Vector3(float(c - CROWD_COLUMNS / 2) * 1.1f, -0.6f, 8 + float(r) * 2.0f));
            e->AddComponent<BoxCollider>()->size = {0.6f, 1.8f, 0.4f};
        }
    GameObject* hand = GameObject::Create("Hand", eye);
    hand->transform()->SetLocalPosition(content::HAND_POSITION);
    GameObject* model = GameObject::Create("MP7");
    GameObject::Create("Body", model->transform())
        ->AddComponent<MeshRenderer>(Primitives::Box({0.06f, 0.1f, 0.35f}), nullptr);
    model->SetActive(false);
    game::GunItem* templ = content::AddGun(*model, content::GunKind::MP7, stage.effects);
    stage.gun = static_cast<game::GunItem*>(templ->InstantiateItem());
    stage.hand = hand->transform();
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    float seconds = 60;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::max(2.0f, float(std::atof(argv[i + 1])));
    const int frames = int(seconds / FRAME);

    App::Reset();
    Audio::SetBackend(nullptr);  // the recorder: the mixer's cost is not the gun's
    Random::InitState(7);
    Screen::SetSize(1920, 1080);
    const int& errors = bench::CountLoggedErrors();
    App::RegisterScene("guns", BuildStage);
    App::LoadScene("guns");
    stage.gun->SelectItem(stage.hand.Get());
    App::Tick(FRAME);
    game::GunItem& gun = *stage.gun;
    gun.maxBullet = gun.curBullet = 1 << 30;  // the magazine never runs dry in the measurement
    auto* look = game::PlayerCamera::_instance.Get();

    // Frames with the trigger held, and as many with it released, alternating in blocks of one
    // second so that both see the same machine. While firing, the player sweeps the aim back and
    // forth each frame between an enemy of the crowd's front row and the open lane to the wall (the
    // recoil's kick is taken back by the aim), so both pools serve every second.
    const float enemyYaw = std::atan2(CROWD_LANE_X, 8.0f) * 57.29578f;
    double fireSeconds = 0, idleSeconds = 0, triggerSeconds = 0;
    int shots0 = game::PlayerState::fireNum, blocks = 0;
    size_t liveAfterFirstSecond = 0;
    int fired = 0;
    for (int f = 0; f < frames; f += 60, ++blocks) {
        for (int i = 0; i < 60; ++i) {
            int shot = game::PlayerState::fireNum - shots0;
            game::PlayerCamera::SetLimitX(-look->limitX());
            game::PlayerCamera::SetLimitY((shot % 2 ? 0.0f : enemyYaw) - look->limitY());
            auto t0 = Clock::now();
            App::Tick(FRAME);
            auto t1 = Clock::now();
            gun.FireBtnEvent();
            auto t2 = Clock::now();
            triggerSeconds += Seconds(t2 - t1);
            fireSeconds += Seconds(t2 - t0);
        }
        if (blocks == 0) liveAfterFirstSecond = ObjectRegistry::LiveCount();
        for (int i = 0; i < 60; ++i) {
            auto t0 = Clock::now();
            App::Tick(FRAME);
            idleSeconds += Seconds(Clock::now() - t0);
        }
    }
    fired = game::PlayerState::fireNum - shots0;
    size_t created = ObjectRegistry::LiveCount() - liveAfterFirstSecond;
    const int firingFrames = blocks * 60;

    // The reference: the rays the gun cast, alone, as many times as there were shots.
    Vector3 origin = look->transform()->Position();
    const Ray rays[2] = {Ray(origin, Quaternion::Euler(0, enemyYaw, 0) * Vector3::Forward()),
                         Ray(origin, Vector3::Forward())};
    RaycastHit hit;
    int hits = 0;
    for (int i = 0; i < 100; ++i) hits += Physics::Raycast(rays[i % 2], hit, gun.bulletDistance, look->mask);
    auto r0 = Clock::now();
    for (int i = 0; i < fired; ++i) hits += Physics::Raycast(rays[i % 2], hit, gun.bulletDistance, look->mask);
    double raySeconds = Seconds(Clock::now() - r0);
    if (hits < fired) std::printf("  (the reference rays missed: %d hits of %d)\n", hits, fired + 100);
    double gunPerFrame = (fireSeconds - idleSeconds) / firingFrames;
    double rayPerShot = fired ? raySeconds / fired : 0;
    double gunPerShot = fired ? (fireSeconds - idleSeconds) / fired : 0;
    std::printf("sustained fire, MP7, %.0f s of firing (%d shots, %d colliders in the crowd)\n",
                double(firingFrames) * FRAME, fired, crowd);
    std::printf("  frame with the trigger held:  %8.2f us\n", fireSeconds / firingFrames * 1e6);
    std::printf("  frame with it released:       %8.2f us\n", idleSeconds / firingFrames * 1e6);
    std::printf("  gun path per frame:           %8.2f us (trigger call alone %.2f us)\n", gunPerFrame * 1e6,
                triggerSeconds / firingFrames * 1e6);
    std::printf("  gun path per shot:            %8.2f us; bare ray cast %.2f us; ratio %.1f\n", gunPerShot * 1e6,
                rayPerShot * 1e6, rayPerShot > 0 ? gunPerShot / rayPerShot : 0.0);
    std::printf("  objects created after the first second: %zu (blood pool %d, hole pool %d queued)\n", created,
                game::GunItem::bloodEffPool ? game::GunItem::bloodEffPool->Count() : 0,
                game::GunItem::bulletHolesEffPool ? game::GunItem::bulletHolesEffPool->Count() : 0);
    App::Reset();
    if (errors) return 1;
    return created == 0 && fired > 0 ? 0 : 2;
}
