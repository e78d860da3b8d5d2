// What the scene configures on the things in the player's hand: the eight guns with their
// statistics, sounds, animator and muzzle flash; the axe; consumables; building pieces; the hit
// effect templates every gun's pools copy; and the hit marker on the HUD. The catalogue content
// makes each template's model and icon and then hands the object to one of the Add functions here.
#pragma once

#include "content/game_scene/GameScene.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/GameObject.h"

namespace game {
class GunItem;
class AxeTool;
class ConsumeItem;
class BuildItem;
}  // namespace game

namespace content {

enum class GunKind { AK74, Glock19, M16A4, M249, MP7, PPSh41, Pyhton, Scar };

// The two hit-effect templates (inactive): blood for enemy hits, a bullet hole with a puff of dust
// for everything else.
struct CombatEffects {
    engine::Ref<engine::GameObject> blood;
    engine::Ref<engine::GameObject> bulletHole;
};
CombatEffects BuildCombatEffects();

// Where the hand holder sits in front of the eye (camera space, units). Poses below are made for it.
inline constexpr engine::Vector3 HAND_POSITION{0.22f, -0.24f, 0.62f};

// The gun component of `kind` on `object` with its configured values; the object's meshes go under
// a "Model" child (the muzzle flash sits at the model's front).
game::GunItem* AddGun(engine::GameObject& object, GunKind kind, const CombatEffects& effects);
game::AxeTool* AddAxe(engine::GameObject& object);
// `drink` picks the gulping sound and the drinking gesture.
game::ConsumeItem* AddConsumable(engine::GameObject& object, int hp, float food, float water, bool drink, int count);
// `object` needs a collider, disabled on the template, so previews never block the aim ray.
game::BuildItem* AddBuildPiece(engine::GameObject& object, int hp, int count);

// The controllers, shared by every copy of one kind.
engine::AnimatorControllerPtr GunController(GunKind kind);
engine::AnimatorControllerPtr AxeController();
engine::AnimatorControllerPtr ConsumeController(bool drink);

// The hit marker round the crosshair (after BuildHud).
void BuildHitMarker(GameSceneParts& parts);
// The hit marker, and the quick bar's hand holder placed in front of the eye as the camera's
// first-person root (after BuildHud and LinkPlayerToHud).
void LinkHandAndHitMarker(GameSceneParts& parts);

}  // namespace content
