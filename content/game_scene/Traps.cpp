#include "content/game_scene/Traps.h"

#include "content/EnemySounds.h"
#include "content/game_scene/GameScene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/enemies/PowerGrid.h"
#include "game/enemies/Trap.h"
#include "game/items/ItemManager.h"

namespace content {

using namespace engine;

namespace {

// An inactive effect template outside the piece, so that every placed copy refers to this one
// (a copy's own child would go when that piece is broken, and with it the pool's template).
GameObject* Effect(const char* name) {
    GameObject* e = GameObject::Create(name);
    e->SetActive(false);
    return e;
}

// Dark red spatter thrown up and falling back, 0.2 s of burst.
GameObject* BloodEffect() {
    GameObject* e = Effect("TrapBlood");
    e->transform()->SetLocalEulerAngles({-90, 0, 0});  // the cone points up
    auto* p = e->AddComponent<ParticleSystem>();
    p->maxParticles = 24;
    p->burstCount = 16;
    p->duration = 0.05f;
    p->startLifetime = {0.25f, 0.45f};
    p->startSpeed = {2, 4.5f};
    p->startSize = {0.08f, 0.16f};
    p->endSize = 0.6f;
    p->coneAngle = 40;
    p->gravity = 14;
    p->startColor = Color(0.55f, 0.03f, 0.03f, 1);
    p->endColor = Color(0.3f, 0.0f, 0.0f, 0);
    return e;
}

// Blue-white sparks crackling round the enemy's middle, additive so they light up the night.
GameObject* SparkEffect() {
    GameObject* e = Effect("TrapSpark");
    auto* p = e->AddComponent<ParticleSystem>();
    p->maxParticles = 40;
    p->burstCount = 14;
    p->rateOverTime = 50;
    p->duration = 0.4f;
    p->startLifetime = {0.08f, 0.2f};
    p->startSpeed = {2, 6};
    p->startSize = {0.04f, 0.1f};
    p->endSize = 0.3f;
    p->coneAngle = 180;
    p->drag = 4;
    p->startColor = Color(0.75f, 0.9f, 1.0f, 1);
    p->endColor = Color(0.3f, 0.5f, 1.0f, 0);
    p->blend = ParticleBlend::Additive;
    return e;
}

}  // namespace

void MakeSpikeTrap(GameObject& piece) {
    auto* trap = piece.AddComponent<game::Trap>();
    trap->damage = 15;
    trap->attackTime = 1;
    trap->clip = GameEnemySounds().spikes;
    trap->eff = BloodEffect();
}

void MakePowerGrid(GameObject& piece) {
    auto* grid = piece.AddComponent<game::PowerGrid>();
    grid->damage = 8;
    grid->attackTime = 0.8f;
    grid->value2 = 0.5f;
    grid->value3 = 3;
    grid->clip = GameEnemySounds().zap;
    grid->eff = SparkEffect();
}

void ArmTraps(GameSceneParts& parts) {
    auto* catalogue = parts.scene->FindObjectOfType<game::ItemManager>(true);
    if (!catalogue) return;
    for (const Ref<game::Item>& ref : catalogue->buildItems) {
        game::Item* item = ref.Get();
        if (!item) continue;
        GameObject& piece = *item->gameObject();
        if (piece.name == "SpikeTrap" && !piece.GetComponent<game::Trap>()) MakeSpikeTrap(piece);
        else if (piece.name == "PowerTrap" && !piece.GetComponent<game::Trap>()) MakePowerGrid(piece);
    }
}

}  // namespace content
