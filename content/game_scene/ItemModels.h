// The low-poly models of everything the player can carry, built by code. Guns point along +Z with
// up +Y and the grip near the origin, in metres; ammunition, tools and consumables sit on their base
// at the origin; building pieces stand on the origin with their footprint centred on it, in world
// units (one unit is one snapping step).
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// The eight guns, in catalogue order.
enum class GunModel { AK74, Glock19, M16A4, M249, MP7, PPSh41, Python, Scar };
inline constexpr int GUN_MODEL_COUNT = 8;
std::shared_ptr<engine::Mesh> GunMesh(GunModel gun);

// Ammunition stacks by calibre: .44, 5.56, 7.62, 9 mm (the BulletType order).
std::shared_ptr<engine::Mesh> AmmoMesh(int calibre);

// Building pieces and traps.
enum class PieceModel { WoodWall, StoneWall, WoodFloor, Ramp, DoorFrame, Fence, SpikeTrap, PowerTrap };
inline constexpr int PIECE_MODEL_COUNT = 8;
std::shared_ptr<engine::Mesh> PieceMesh(PieceModel piece);
// The piece's box: centre and size, in its own space (its collider and navigation obstacle).
void PieceBounds(PieceModel piece, engine::Vector3& center, engine::Vector3& size);

std::shared_ptr<engine::Mesh> AxeMesh();

enum class ConsumableModel { CannedBeans, WaterBottle, EnergySoda, Medkit, RoastMeat };
inline constexpr int CONSUMABLE_MODEL_COUNT = 5;
std::shared_ptr<engine::Mesh> ConsumableMesh(ConsumableModel item);

}  // namespace content
