/*
 * Keeps only the latest frame's hits: contacts() and the colour change together on each Update,
 * and nothing is carried over.
 */
#include "game/scenery/Test.h"

#include <cstdio>

#include "engine/physics/Physics.h"

namespace game {

void Test::Update() {
    Transform* t = transform();
    // HALF_SIZE is half an edge, so 0.5 gives a box of side 1.
    _hits = Physics::BoxCastAll(t->Position(), Vector3(HALF_SIZE, HALF_SIZE, HALF_SIZE), Vector3::Forward(),
                                t->Rotation(), 0);
    for (const RaycastHit& hit : _hits) {
        char line[96];
        std::snprintf(line, sizeof line, "Test %s: contact at (%.2f, %.2f, %.2f)", gameObject()->name.c_str(),
                      double(hit.point.x), double(hit.point.y), double(hit.point.z));
        Log::Info(line);
    }
    _color = _hits.empty() ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
}

}  // namespace game
