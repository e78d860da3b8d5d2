// Keeps the night's spawn points near the player. The object's children are the points the spawner
// chooses among; every frame this moves one of them (in turn) to a fresh spot between
// `minDistance` and `maxDistance` units from the player: on the walkable mesh, above the sea, with
// a path to the player, and out of the player's sight (behind the view, or hidden by the ground or a
// rock) where such a spot is found within a few tries. So the first enemies of a night arrive within
// seconds wherever the player is on the island, and none appears in front of the player's eyes.
//
// The spawner reads the points only at night, so by day the ring rests (each move may cost a path
// query on the mesh): it starts `duskLead` clock seconds before nightfall, time enough to move
// every point many times round wherever the player is then, and stops at daybreak.
//
// A spot that is only on the mesh (the player walled in, so no path reaches; or every try in sight)
// is taken when nothing better was found; a point with no spot at all stays where it was.
#pragma once

#include <cstdint>

#include "game/core/Engine.h"

namespace game {

class SpawnRing final : public Component {
    ENGINE_COMPONENT(SpawnRing)
public:
    float minDistance = 45;      // units from the player, horizontally
    float maxDistance = 75;      // units: at the enemies' 9 units a second, 5 to 8 s of running
    float minGround = 0.5f;      // units above the sea a spot stands at least
    int triesPerFrame = 4;       // spots tried for the one point moved each frame
    float viewHalfAngle = 65;    // degrees off the view's forward still counted as in sight
    uint32_t seed = 0x5eed1e55;  // its own random stream: the game's draws stay as they were
    double duskLead = 1800;      // clock seconds before 19:00 (7.5 s of play) the ring starts moving

    // Moves every point now (more tries each). Called at the first run; tests call it too.
    void PlaceAll();
    // Whether a figure standing at `feet` would be seen from the camera: in the view's cone with
    // nothing solid between.
    bool InSight(Vector3 feet) const;
    // Whether the points follow the player now: from the dusk lead through the night, and always
    // in a scene with no clock.
    bool Active() const;

    int placements() const { return _placements; }    // points moved so far
    int hiddenPlacements() const { return _hidden; }  // of those, to a spot out of sight

protected:
    void Start() override;
    void Update() override;

private:
    enum class Spot { None, OnMesh, Joined, Hidden };  // how good a spot is, worst first
    bool Place(Transform& point, int tries);
    Spot Judge(Vector3 candidate, Vector3 player, Vector3& onGround) const;
    float Uniform(float lo, float hi);

    uint32_t _state = 0;
    int _next = 0;  // the child moved next
    int _placements = 0, _hidden = 0;
};

}  // namespace game
