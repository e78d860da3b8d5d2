// Pointer and ray queries that touch handling keeps asking: is a finger on a UI control, which
// control is under the pointer, what a camera ray through the pointer meets. A scene component
// registered at creation; every query is static.
#pragma once

#include <vector>

#include "engine/gui/EventSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/core/Engine.h"

namespace game {

class RayManager final : public Component {
    ENGINE_COMPONENT(RayManager)
public:
    static inline Ref<RayManager> _instance;

    Ref<Camera> gameCamera;  // renders the world
    Ref<Camera> uiCamera;    // renders the UI layer

    // Whether any current touch (by index from 0) is over a UI element; false when not touched.
    static bool IsPointerOverUIObject();
    // Whether the touch with this index is over a UI element; false when not touched.
    static bool IsPointerOverUIObject(int index);
    // The topmost UI element under the pointer, only while some touch is over the UI; else none.
    static GameObject* GetOnClickUIObj();
    // A physics ray through the pointer from the game camera (or the UI camera), unlimited in length,
    // against the default layers.
    static bool GameCameraRay(RaycastHit& hit);
    static bool UICameraRay(RaycastHit& hit);

protected:
    void Awake() override { _instance = this; }

private:
    static bool CameraRay(const Camera* camera, const char* which, RaycastHit& hit);

    Vector3 _boxPos;                                    // editor-only marker position; no effect in play
    Color _boxColor = Color(1, 0, 0, 1);                // editor-only marker colour
    static inline std::vector<RaycastResult> _results;  // reused by GetOnClickUIObj
};

}  // namespace game
