// A camera component: a perspective view from its object along +Z. Screen points are pixels with
// the origin at the bottom-left of the screen (Screen::width() × Screen::height()).
#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
// Lists every Camera alive, in the order they were made, so that Camera::main() (asked several
// times a frame) reads a short list instead of walking every object of the scene. A base class so
// that Camera's copy (Clone) is listed too without Camera spelling out its own copy.
class CameraListing {
protected:
    CameraListing();
    CameraListing(const CameraListing&);
    CameraListing& operator=(const CameraListing&) = delete;
    ~CameraListing();
    static const std::vector<CameraListing*>& Listed();
};
}  // namespace detail

class Camera final : public Component, private detail::CameraListing {
    ENGINE_COMPONENT(Camera)
public:
    // Configuration --------------------------------------------------------------------------------
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.1f;  // units
    float farClipPlane = 1000;   // units
    int depth = 0;               // cameras draw in increasing depth; the lowest enabled one is main
    Color backgroundColor = Color(0.45f, 0.62f, 0.82f, 1);
    // First-person pass: everything under `firstPersonRoot` (the item in the player's hand) is drawn
    // after the world over a cleared depth buffer, with its own field of view and near plane, so it
    // never sinks into a wall it is pushed against and keeps its size when the view narrows to aim.
    Ref<Transform> firstPersonRoot;
    float firstPersonFieldOfView = 60;  // vertical, degrees
    float firstPersonNearClipPlane = 0.01f;

    // Projection -----------------------------------------------------------------------------------
    float aspect() const;                // screen width / height
    Matrix4x4 ViewMatrix() const;        // world → view (view looks along +Z)
    Matrix4x4 ProjectionMatrix() const;  // view → clip (OpenGL depth -1..1)
    Matrix4x4 FirstPersonProjectionMatrix() const;
    // Whether `t` is drawn in the first-person pass.
    bool InFirstPersonPass(const Transform* t) const;
    // Ray from the camera through a screen point (pixels), starting on the near plane.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    // Screen point in pixels, and in z the distance in front of the camera (negative: behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;

    // The camera the world is drawn with: of the enabled cameras on active objects of the active
    // scene, the one tagged "MainCamera" with the lowest depth, else the one with the lowest depth
    // (the first made of equals); null if none.
    static Camera* main();
};

}  // namespace engine
