// The supply crates the morning drop sends down: a low-poly wooden crate with a collider the aim
// ray offers to open, a rigid body slowed by its chute so that a fall from the drop height takes
// most of a minute, and a signal smoke plume, a red flare and a glowing beacon above it that show
// where it is from afar, by day and by night, while it falls and after it lands.
#include <memory>
#include <string>
#include <vector>

#include "content/game_scene/GameScene.h"
#include "engine/math/Matrix4x4.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "game/core/SceneTags.h"
#include "game/inventory/Drop.h"
#include "game/inventory/UseItem.h"

namespace content {

using namespace engine;

namespace {

constexpr Vector3 CRATE_SIZE{1.2f, 0.9f, 1.2f};  // units
constexpr float CRATE_MASS = 40;                 // kilograms
// Share of the speed the chute takes each second: a terminal speed near 11 units per second.
constexpr float CHUTE_DRAG = 0.6f;

const Color WOOD(0.62f, 0.45f, 0.26f, 1), SLAT(0.42f, 0.29f, 0.16f, 1), BAND(0.85f, 0.2f, 0.12f, 1);

// Planked box: a body, darker edge slats on every side and a red band round the middle that reads
// as a supply crate from a distance.
std::shared_ptr<Mesh> CrateMesh() {
    static std::shared_ptr<Mesh> mesh = [] {
        std::vector<CombineInstance> parts;
        auto add = [&](Vector3 size, Color color, Vector3 at) {
            parts.push_back(
                {Primitives::Box(size, color), 0, Matrix4x4::TRS(at, Quaternion::Identity(), Vector3::One())});
        };
        const Vector3 s = CRATE_SIZE, h = CRATE_SIZE * 0.5f;
        const float t = 0.08f;  // slat thickness
        add(s - Vector3{0.04f, 0.04f, 0.04f}, WOOD, {});
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) add({t, s.y, t}, SLAT, {x * (h.x - t * 0.4f), 0, z * (h.z - t * 0.4f)});
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) add({s.x, t, t}, SLAT, {0, y * (h.y - t * 0.4f), z * (h.z - t * 0.4f)});
            for (float x : {-1.0f, 1.0f}) add({t, t, s.z}, SLAT, {x * (h.x - t * 0.4f), y * (h.y - t * 0.4f), 0});
        }
        add({s.x + 0.02f, 0.14f, s.z + 0.02f}, BAND, {});
        auto m = std::make_shared<Mesh>("SupplyCrate");
        m->CombineMeshes(parts);
        return m;
    }();
    return mesh;
}

// Grey signal smoke rising from the crate, long-lived so the plume stands high above it.
ParticleSystem* AddSmoke(Transform* crate) {
    GameObject* smoke = GameObject::Create("Smoke", crate);
    smoke->transform()->SetLocalPosition({0, CRATE_SIZE.y * 0.5f, 0});
    smoke->transform()->SetLocalEulerAngles({-90, 0, 0});  // the cone points up
    auto* p = smoke->AddComponent<ParticleSystem>();
    p->maxParticles = 96;
    p->looping = true;
    p->duration = 1;
    p->burstCount = 0;
    p->rateOverTime = 8;
    p->startLifetime = {8, 11};
    p->startSpeed = {2, 3};
    p->startSize = {2.5f, 4};  // puffs grow to 10-16 units: a column that reads from across the island
    p->endSize = 4;
    p->coneAngle = 12;
    p->gravity = -0.3f;  // warm smoke keeps rising
    p->drag = 0.15f;
    p->startColor = Color(0.9f, 0.55f, 0.35f, 0.85f);  // orange signal smoke, greying as it spreads
    p->endColor = Color(0.7f, 0.7f, 0.72f, 0);
    return p;
}

// A bright red flare on top, additive so that it glows in the dark.
ParticleSystem* AddFlare(Transform* crate) {
    GameObject* flare = GameObject::Create("Flare", crate);
    flare->transform()->SetLocalPosition({0, CRATE_SIZE.y * 0.5f + 0.1f, 0});
    flare->transform()->SetLocalEulerAngles({-90, 0, 0});
    auto* p = flare->AddComponent<ParticleSystem>();
    p->maxParticles = 32;
    p->looping = true;
    p->duration = 1;
    p->burstCount = 0;
    p->rateOverTime = 40;
    p->startLifetime = {0.3f, 0.6f};
    p->startSpeed = {0.5f, 1.5f};
    p->startSize = {0.6f, 1};  // small: the player stands right by it
    p->endSize = 0.3f;
    p->coneAngle = 35;
    p->startColor = Color(1, 0.25f, 0.12f, 1);
    p->endColor = Color(1, 0.6f, 0.2f, 0);
    p->blend = ParticleBlend::Additive;
    return p;
}

// A soft red glow well above the crate, additive and wide enough to read as a point of light from
// across the island at night; high enough that it stays out of the view of a player at the crate.
ParticleSystem* AddBeacon(Transform* crate) {
    GameObject* beacon = GameObject::Create("Beacon", crate);
    beacon->transform()->SetLocalPosition({0, 7, 0});
    auto* p = beacon->AddComponent<ParticleSystem>();
    p->maxParticles = 8;
    p->looping = true;
    p->duration = 1;
    p->burstCount = 1;
    p->rateOverTime = 2;
    p->startLifetime = {1.2f, 1.6f};
    p->startSpeed = {0, 0.2f};
    p->startSize = {5, 6};  // units: about 20 pixels across at 200 units on a 720-pixel screen
    p->endSize = 1.3f;
    p->coneAngle = 180;
    p->startColor = Color(1, 0.3f, 0.15f, 0.8f);
    p->endColor = Color(1, 0.5f, 0.2f, 0);
    p->blend = ParticleBlend::Additive;
    return p;
}

struct CrateKind {
    const char* name;
    std::vector<game::ItemType> types;  // a repeated category weighs more
    int minCount, maxCount;
};

GameObject* Crate(const CrateKind& kind, int index, const std::shared_ptr<Material>& material) {
    GameObject* crate = GameObject::Create(std::string("Crate ") + std::to_string(index));
    crate->tag = game::USE_ITEM_TAG;
    crate->transform()->SetPosition({0, game::Drop::HEIGHT, 0});
    crate->AddComponent<BoxCollider>()->size = CRATE_SIZE;
    auto* body = crate->AddComponent<Rigidbody>();
    body->mass = CRATE_MASS;
    body->drag = CHUTE_DRAG;
    body->angularDrag = 0.5f;
    crate->AddComponent<MeshRenderer>(CrateMesh(), material);
    auto* use = crate->AddComponent<game::UseItem>();
    use->itemName = kind.name;
    use->itemType = kind.types;
    use->minCount = kind.minCount;
    use->maxCount = kind.maxCount;
    use->waitTime = 1.5f;
    use->signals = {AddSmoke(crate->transform()), AddFlare(crate->transform()), AddBeacon(crate->transform())};
    return crate;
}

}  // namespace

void BuildCrates(GameSceneParts& parts) {
    using game::ItemType;
    // What a morning's three crates hold. A draw from Gun or Bullet is one of the gun catalogue's
    // twelve entries, a third of them ammunition stacks of 200 to 500 rounds, so a crate's rounds
    // come with twice as many guns. Opened alike (every other one with the bonus), the three bring
    // about 3.5 stacks a morning, some 1200 rounds of all four calibres: a night's fight from the
    // second to the fifth (300 to 700 rounds for a player who aims) with a margin for the calibres
    // the guns carried do not fire, and a morning missed. The only tool is the axe, one in any
    // crate's draw is plenty.
    const CrateKind kinds[] = {
        {"Supply crate",
         {ItemType::Consume, ItemType::Consume, ItemType::Bullet, ItemType::Bullet, ItemType::Build},
         4,
         8},
        {"Weapons crate", {ItemType::Gun, ItemType::Bullet, ItemType::Bullet}, 3, 6},
        {"Builder's crate",
         {ItemType::Build, ItemType::Build, ItemType::Tool, ItemType::Bullet, ItemType::Consume},
         4,
         8},
    };
    game::Drop* drop = parts.scene->FindObjectOfType<game::Drop>();
    auto material = std::make_shared<Material>(nullptr, "SupplyCrate");
    int index = 0;
    for (const CrateKind& kind : kinds) {
        GameObject* crate = Crate(kind, index++, material);
        if (drop) drop->useItems.push_back(crate->GetComponent<game::UseItem>());
    }
}

}  // namespace content
