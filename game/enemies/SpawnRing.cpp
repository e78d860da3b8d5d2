#include "game/enemies/SpawnRing.h"

#include <cmath>

#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/SceneTags.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerState.h"

namespace game {

namespace {
constexpr float TWO_PI = 6.2831853f;
constexpr float SKY = 400;                        // units: the downward ray that finds the ground starts this high
constexpr float MESH_REACH = 2;                   // units from the ground found to the mesh point taken
constexpr float SIGHT_HEIGHTS[] = {0.9f, 1.75f};  // a figure's middle and head, above its feet
constexpr float DEGREES_TO_RADIANS = 0.017453293f;
constexpr double NIGHTFALL = 19 * 3600.0;  // clock seconds: 19:00, when the clock turns to night
// Rays of the sight test and the ground search pass through the player's own capsule.
constexpr LayerMask NOT_PLAYER = Physics::DEFAULT_RAYCAST_LAYERS & ~LayerMask::Layer(PLAYER_LAYER);

GameObject* Player() {
    GameObject* p = PlayerMovement::player.Get();
    return p && p->ActiveInHierarchy() ? p : nullptr;
}
}  // namespace

void SpawnRing::Start() {
    _state = seed ? seed : 1;
    PlaceAll();
}

bool SpawnRing::Active() const {
    const PlayerState* clock = PlayerState::_instance.Get();
    if (!clock) return true;
    return clock->night() || (clock->time() >= NIGHTFALL - duskLead && clock->time() < NIGHTFALL);
}

void SpawnRing::Update() {
    if (!Active()) return;
    Transform* points = transform();
    const int count = points->childCount();
    if (count == 0) return;
    _next %= count;
    Place(*points->GetChild(_next), triesPerFrame);
    ++_next;
}

void SpawnRing::PlaceAll() {
    if (_state == 0) _state = seed ? seed : 1;
    Transform* points = transform();
    for (int i = 0; i < points->childCount(); ++i) Place(*points->GetChild(i), triesPerFrame * 4);
}

float SpawnRing::Uniform(float lo, float hi) {
    // xorshift32
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return lo + (hi - lo) * float(_state >> 8) / float(1u << 24);
}

bool SpawnRing::Place(Transform& point, int tries) {
    GameObject* player = Player();
    if (!player) return false;
    const Vector3 me = player->transform()->Position();
    Spot best = Spot::None;
    Vector3 bestAt;
    for (int i = 0; i < tries && best != Spot::Hidden; ++i) {
        float angle = Uniform(0, TWO_PI);
        // Uniform over the ring's area, not bunched at its inner edge.
        float r = std::sqrt(Uniform(minDistance * minDistance, maxDistance * maxDistance));
        Vector3 at;
        Spot spot = Judge({me.x + r * std::cos(angle), me.y, me.z + r * std::sin(angle)}, me, at);
        if (spot > best) best = spot, bestAt = at;
    }
    if (best == Spot::None) return false;
    point.SetPosition(bestAt);
    ++_placements;
    if (best == Spot::Hidden) ++_hidden;
    return true;
}

SpawnRing::Spot SpawnRing::Judge(Vector3 candidate, Vector3 player, Vector3& onGround) const {
    Scene* s = scene();
    if (!s) return Spot::None;
    NavMeshWorld& nav = s->System<NavMeshWorld>();
    if (!nav.HasMesh()) return Spot::None;
    RaycastHit ground;
    if (!Physics::Raycast({candidate.x, SKY, candidate.z}, {0, -1, 0}, ground, SKY * 2, NOT_PLAYER)) return Spot::None;
    if (ground.point.y < minGround) return Spot::None;  // the sea
    Vector3 onMesh;
    if (!nav.SamplePosition(ground.point, onMesh, MESH_REACH)) return Spot::None;  // a trunk, a steep slope
    onGround = nav.GroundAt(onMesh);
    if (onGround.y < minGround) return Spot::None;
    const bool seen = InSight(onGround);
    if (!nav.PathExists(onMesh, player)) return Spot::OnMesh;  // a rock's top, or the player walled in
    return seen ? Spot::Joined : Spot::Hidden;
}

bool SpawnRing::InSight(Vector3 feet) const {
    Camera* camera = Camera::main();
    if (!camera) return false;
    const Vector3 eye = camera->transform()->Position(), forward = camera->transform()->Forward();
    const float cosHalf = std::cos(viewHalfAngle * DEGREES_TO_RADIANS);
    for (float h : SIGHT_HEIGHTS) {
        Vector3 to = Vector3{feet.x, feet.y + h, feet.z} - eye;
        float distance = to.Magnitude();
        if (distance < 1e-3f) return true;
        Vector3 dir = to / distance;
        if (Vector3::Dot(dir, forward) < cosHalf) continue;  // outside the view
        RaycastHit hit;
        if (!Physics::Raycast(eye, dir, hit, distance - 0.3f, NOT_PLAYER)) return true;  // a clear line
    }
    return false;
}

}  // namespace game
