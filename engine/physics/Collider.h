// Base of every collider: a shape placed by its object's Transform that takes part in the scene's
// physics world while the component is enabled on an active object. The shape is static; the world
// follows the Transform. `isTrigger` makes it a volume that reports overlaps instead of blocking.
// The scene's PhysicsWorld holds enabled colliders; the collider owns its Bullet object.
#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

struct ColliderBody;
struct ShapeKey;
class PhysicsWorld;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;  // overlaps are reported by OnTriggerStay and nothing is blocked

    // World-space box around the shape as last placed in the world (zero size while not in it).
    void GetBounds(Vector3& min, Vector3& max) const;

    // Engine-internal: the Bullet side of this collider (null while out of the world).
    ColliderBody* body() const { return _body.get(); }
    PhysicsWorld* world() const { return _world; }  // the world holding it while enabled, else null
    // Describes the shape for the given world scale; a changed key makes the world rebuild it.
    virtual void DescribeShape(ShapeKey& key, Vector3 lossyScale) const = 0;
    // Builds the Bullet shape from the current configuration at the given world scale.
    virtual void BuildShape(ColliderBody& body, Vector3 lossyScale) const = 0;
    // Offset of the shape's centre from the object's origin, in local units (before scaling).
    virtual Vector3 LocalCenter() const { return {}; }
    // Whether the shape stays upright in the world whatever the object's rotation.
    virtual bool KeepsUpright() const { return false; }

protected:
    Collider();
    Collider(const Collider& other);  // configuration only; the copy builds its own body

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderBody> _body;
    PhysicsWorld* _world = nullptr;  // the world holding it while enabled
};

}  // namespace engine
