/*
 * Assembles UI objects in layers: Element makes the placed rectangle, Panel and Label each add one
 * visible component to it, and TextButton stacks a Label on a Panel. Canvas stands apart and makes
 * the root the others can hang under. Each helper returns the component or object a caller is
 * likely to adjust next.
 */
#include "content/UiKit.h"

#include "engine/gui/EventSystem.h"
#include "engine/scene/GameObject.h"

namespace content::ui {

using namespace engine;

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    // The engine:: prefix is needed because plain Canvas names this function here.
    auto* canvas = g->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->minimumUnitMillimetres = MIN_UNIT_MILLIMETRES;
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return g;
}

RectTransform* Element(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform* r = g->AddComponent<RectTransform>();
    r->Place(anchor, position, size);
    return r;
}

Image* Panel(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size, Color color) {
    RectTransform* r = Element(name, parent, anchor, position, size);
    // The null sprite leaves a plain colour.
    return r->gameObject()->AddComponent<Image>(nullptr, color);
}

Text* Label(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, int fontSize, TextAnchor alignment, Color color) {
    RectTransform* r = Element(name, parent, anchor, position, size);
    Text* t = r->gameObject()->AddComponent<Text>(text, fontSize, alignment);
    t->color = color;
    return t;
}

Button* TextButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& caption, Color color) {
    Image* back = Panel(name, parent, anchor, position, size, color);
    // The caption takes the button's own size and centre, so its text is aligned within the whole
    // button.
    Label("Caption", back->transform(), {0.5f, 0.5f}, {0, 0}, size, caption, 40)->bold = true;
    return back->gameObject()->AddComponent<Button>();
}

}  // namespace content::ui
