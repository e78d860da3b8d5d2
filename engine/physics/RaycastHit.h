// What a physics query met: the point, the surface normal there, the distance along the query and
// the collider. The collider pointer is valid until the end of the frame in which the query ran.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point;       // world position of the contact
    Vector3 normal;      // unit surface normal facing the query
    float distance = 0;  // units from the query's origin; 0 for a shape overlapping at the start
    Collider* collider = nullptr;

    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
