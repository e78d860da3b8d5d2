// Turns touches into UI events. The UI ray cast lists every raycast-target graphic under a screen
// point on the active scene's canvases, topmost first (higher canvas sortingOrder first, then
// later in hierarchy order first). The queries are static and work without an EventSystem object;
// the EventSystem component, one per scene, processes touches from Input each frame (in its Update)
// and delivers pointer down/up/click/drag to handlers (see PointerHandlers.h). With no touches, the
// left mouse button acts as pointer -1.
#pragma once

#include <vector>

#include "engine/gui/PointerEventData.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr;  // the element hit; valid for the current frame only
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int depth = 0;           // draw index within its canvas (higher is on top)
    int sortingOrder = 0;    // the canvas's sortingOrder
    Vector2 screenPosition;  // pixels
};

class EventSystem final : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    // Queries ----------------------------------------------------------------------------------
    // Clears `out`, then lists every raycast target under `screenPoint`, topmost first.
    static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
    // Whether the current touch with this finger id (-1: the mouse pointer) is over a raycast-target
    // UI element. False when there is no such touch.
    static bool IsPointerOverGameObject(int fingerId = -1);
    // The topmost raycast target under the point, or null.
    static GameObject* TopmostAt(Vector2 screenPoint);

    // The scene's event system, or none.
    static EventSystem* current() { return _current.Get(); }
    bool processMouse = true;  // with no touches, the left mouse button is pointer -1

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Pointer {
        int id = 0;
        bool active = false;  // pressed and not yet released
        PointerEventData data;
    };
    Pointer* FindPointer(int id);
    Pointer& AcquirePointer(int id);
    void Press(Pointer& p, Vector2 position);
    void Move(Pointer& p, Vector2 position);
    void Release(Pointer& p, Vector2 position, bool canceled);  // canceled: up without click
    void ProcessTouches();
    void ProcessMouse();

    std::vector<Pointer> _pointers;    // reused; one entry per finger ever seen in this scene
    std::vector<RaycastResult> _hits;  // scratch for the ray casts
    bool _mouseWasDown = false;

    static inline Ref<EventSystem> _current;
};

}  // namespace engine
