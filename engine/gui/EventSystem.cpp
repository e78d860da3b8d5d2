#include "engine/gui/EventSystem.h"

#include <algorithm>

#include "engine/gui/Canvas.h"
#include "engine/gui/Graphic.h"
#include "engine/gui/PointerHandlers.h"
#include "engine/gui/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/screen/Screen.h"

namespace engine {

namespace {

// Appends the raycast targets under `point` below `t`, in draw order. `parent` is the canvas-space
// rectangle `t` is laid out in and `scale` the pixels per canvas unit of the nearest canvas, both
// handed down so each element's rectangle is found once, not again from the root for every one.
void HitBelow(const Transform& t, Vector2 point, Canvas& canvas, int& depth, std::vector<RaycastResult>& out,
              const Rect& parent, float scale) {
    GameObject* g = t.gameObject();
    if (!g->ActiveInHierarchy()) return;
    const RectTransform* r = g->GetComponent<RectTransform>();
    const Canvas* own = g->GetComponent<Canvas>();
    if (own) scale = own->ScaleFactor();
    // As RectTransform::CanvasSpaceRect: a canvas is its own rectangle; below an object without a
    // rectangle, elements are laid out in screen pixels.
    Rect rect = own ? own->CanvasRect()
                : r ? r->RectIn(parent)
                    : Rect(0, 0, float(Screen::width()), float(Screen::height()));
    bool inside = r && Rect(rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale).Contains(point);
    for (auto& c : g->Components()) {
        auto* graphic = ComponentCast<Graphic>(c.get());
        if (!graphic || !graphic->Enabled()) continue;
        int d = depth++;
        if (!graphic->raycastTarget) continue;
        if (inside) out.push_back(RaycastResult{g, graphic, &canvas, d, canvas.sortingOrder, point});
    }
    for (int i = 0; i < t.childCount(); ++i) HitBelow(*t.GetChild(i), point, canvas, depth, out, rect, scale);
}

// The first object from `g` up through its parents with an enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* g) {
    for (; g; g = g->Parent())
        for (auto& c : g->Components())
            if (ComponentCast<I>(c.get()) && c->IsActiveAndEnabled()) return g;
    return nullptr;
}

// Calls `fn` on every enabled component of `g` implementing I. Handlers may add components or
// deactivate objects, so the list is re-read by index each time.
template <class I, class Fn>
void Execute(GameObject* g, Fn fn) {
    if (!g) return;
    Ref<GameObject> keep(g);
    for (size_t i = 0; keep && i < g->Components().size(); ++i) {
        Component* c = g->Components()[i].get();
        if (auto* h = ComponentCast<I>(c); h && c->IsActiveAndEnabled()) fn(*h);
    }
}

std::vector<RaycastResult>& Scratch() {
    static std::vector<RaycastResult> hits;  // main thread only; keeps its capacity
    return hits;
}

}  // namespace

// Queries ------------------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& canvases = Canvas::AllCanvases();
    for (size_t i = canvases.size(); i-- > 0;) {  // highest sortingOrder first
        Canvas& canvas = *canvases[i];
        size_t start = out.size();
        int depth = 0;
        HitBelow(*canvas.transform(), screenPoint, canvas, depth, out, canvas.CanvasRect(), canvas.ScaleFactor());
        std::reverse(out.begin() + std::ptrdiff_t(start), out.end());  // later drawn = on top
    }
}

GameObject* EventSystem::TopmostAt(Vector2 screenPoint) {
    auto& hits = Scratch();
    RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    for (const Touch& t : Input::touches())
        if (t.fingerId == fingerId) return TopmostAt(t.position) != nullptr;
    if (fingerId == -1) return TopmostAt(Input::mousePosition()) != nullptr;
    return false;
}

// Lifecycle --------------------------------------------------------------------------------------

void EventSystem::Awake() { _current = this; }

void EventSystem::OnDestroy() {
    if (_current == this) _current.Reset();
}

void EventSystem::OnDisable() {
    // Presses in flight are dropped without up or click events.
    for (auto& p : _pointers) p.active = false;
    _mouseWasDown = false;
}

void EventSystem::Update() {
    ProcessTouches();
    if (processMouse && Input::touchCount() == 0) ProcessMouse();
}

// Pointer processing -----------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (auto& p : _pointers)
        if (p.id == id) return &p;
    return nullptr;
}

EventSystem::Pointer& EventSystem::AcquirePointer(int id) {
    if (Pointer* p = FindPointer(id)) return *p;
    _pointers.push_back(Pointer{id, false, {}});
    return _pointers.back();
}

void EventSystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        Pointer& p = AcquirePointer(t.fingerId);
        switch (t.phase) {
            case TouchPhase::Began:
                if (p.active) Release(p, p.data.position, true);  // its end was never seen
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (p.active) Move(p, t.position);
                break;
            case TouchPhase::Ended:
                if (p.active) Release(p, t.position, false);
                break;
            case TouchPhase::Canceled:
                if (p.active) Release(p, t.position, true);
                break;
        }
    }
}

void EventSystem::ProcessMouse() {
    Pointer& p = AcquirePointer(-1);
    Vector2 pos = Input::mousePosition();
    bool down = Input::GetMouseButton(0);
    if (Input::GetMouseButtonDown(0) || (down && !_mouseWasDown)) {
        if (p.active) Release(p, p.data.position, true);
        Press(p, pos);
    } else if (down && p.active) {
        Move(p, pos);
    } else if (!down && p.active) {
        Release(p, pos, false);
    }
    _mouseWasDown = down;
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    PointerEventData& e = p.data;
    e = PointerEventData{};
    e.pointerId = p.id;
    e.position = e.pressPosition = position;
    GameObject* hit = TopmostAt(position);
    e.pointerEnter = hit;
    e.rawPointerPress = hit;
    p.active = true;

    GameObject* pressed = FindHandler<IPointerDownHandler>(hit);
    e.pointerDrag = FindHandler<IDragHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed) pressed = FindHandler<IPointerClickHandler>(hit);
    if (!pressed) pressed = FindHandler<IPointerUpHandler>(hit);
    e.pointerPress = pressed;
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    PointerEventData& e = p.data;
    e.delta = position - e.position;
    e.position = position;
    e.pointerEnter = TopmostAt(position);
    if (e.delta == Vector2{}) return;
    Execute<IDragHandler>(e.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(Pointer& p, Vector2 position, bool canceled) {
    PointerEventData& e = p.data;
    e.delta = position - e.position;
    e.position = position;
    GameObject* over = TopmostAt(position);
    e.pointerEnter = over;
    p.active = false;

    GameObject* pressed = e.pointerPress.Get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    if (pressed && !canceled && FindHandler<IPointerClickHandler>(over) == pressed)
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    e.pointerPress.Reset();
    e.pointerDrag.Reset();
}

}  // namespace engine
