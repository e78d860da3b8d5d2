// Turns the view with a finger dragged on the right half of the screen: pitches this camera object
// and yaws the player object. Also the aim ray along the view, the field-of-view switch that hides
// the reticle while aiming, recoil nudges of the view angles, and the check that ends the game when
// the camera sinks below the water line. Sits on the camera object, a child of the player.
#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/Engine.h"

namespace game {

class PlayerCamera final : public Component {
    ENGINE_COMPONENT(PlayerCamera)
public:
    static inline Ref<PlayerCamera> _instance;
    static inline bool canRota = true;  // false: the touch look is suspended (settings open, icon dragged)
    static inline float rotaSpeed = 1;  // look sensitivity: degrees per 10 pixels of drag
    // Desktop controls: the per-frame hook runs the mouse look instead of the touch look.
    static inline bool useMouse = false;

    static constexpr float MIN_PITCH = -90;                 // degrees; looking straight down
    static constexpr float MAX_PITCH = 80;                  // degrees; looking up
    static constexpr float WATER_HEIGHT = -5;               // units; a camera below this ends the game
    static constexpr float AIM_FOV = 40;                    // degrees; the reticle is hidden at exactly this
    static constexpr float STICK_DEGREES_PER_SECOND = 150;  // a pad's right stick held over, at sensitivity 1

    Ref<Camera> playerCamera;  // whose field of view SetFov sets
    Ref<GameObject> player;    // turned about the vertical axis
    LayerMask mask;            // layers the aim ray can hit
    Ref<GameObject> reticle;   // the crosshair

    // Recoil: added to the view angles in degrees; the pitch clamp applies at the next look step.
    static void SetLimitX(float delta);
    static void SetLimitY(float delta);
    // Sets the vertical field of view in degrees; the reticle shows unless it is exactly AIM_FOV.
    static void SetFov(float angle);
    // Casts from the camera along its view up to `maxDistance` against `mask`; keeps the ray.
    static bool Ray(RaycastHit& hit, float maxDistance);

    // The two look steps; the hook calls one of them (see `useMouse`).
    void TouchLook();
    void MouseLook();

    // Read-outs for diagnostics and tests.
    float limitX() const { return _limitX; }
    float limitY() const { return _limitY; }
    int touchID() const { return _touchID; }
    const engine::Ray& lastRay() const { return _ray; }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyAngles();  // clamps the pitch and sets both rotations

    float _limitX = 0;  // pitch in degrees, positive looks up; clamped to MIN_PITCH..MAX_PITCH per look step
    float _limitY = 0;  // yaw in degrees, unbounded
    engine::Ray _ray;   // the last aim ray
    int _size = 0;      // half the screen width, pixels (integer division)
    int _touchID = -1;  // finger id of the look finger; -1: none
};

}  // namespace game
