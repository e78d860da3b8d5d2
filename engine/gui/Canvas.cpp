/*
 * Works out how canvas units map to pixels and keeps the list of enabled canvases. OnEnable and
 * OnDisable maintain that list, AllCanvases sorts it on request, and CollectGraphics walks the
 * hierarchy below one canvas.
 */
#include "engine/gui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/Graphic.h"
#include "engine/scene/GameObject.h"
#include "engine/screen/Screen.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;  // enabled canvases on active objects, kept sorted
    return canvases;
}

void SortBySortingOrder(std::vector<Canvas*>& v) {
    // Insertion sort: stable, allocation-free, and the list is short and almost always sorted.
    for (size_t i = 1; i < v.size(); ++i)
        for (size_t j = i; j > 0 && v[j - 1]->sortingOrder > v[j]->sortingOrder; --j) std::swap(v[j - 1], v[j]);
}

// Goes depth first, parent before children, so later entries draw over earlier ones; an inactive
// object drops its whole subtree.
void CollectBelow(const Transform& t, std::vector<Graphic*>& out) {
    GameObject* g = t.gameObject();
    if (!g->ActiveInHierarchy()) return;
    for (auto& c : g->Components())
        if (auto* graphic = ComponentCast<Graphic>(c.get()); graphic && graphic->Enabled()) out.push_back(graphic);
    for (int i = 0; i < t.childCount(); ++i) CollectBelow(*t.GetChild(i), out);
}
}  // namespace

float Canvas::ScaleFactor() const {
    float w = float(Screen::width()), h = float(Screen::height());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean: a 3840x1080 screen with a 1920x1080 reference
    // and match 0.5 has logs 1 and 0, so the scale is 2^0.5, about 1.41.
    const float bySize = std::exp2(logWidth + (logHeight - logWidth) * match);
    return std::max(bySize, minimumUnitMillimetres * Screen::PixelsPerMillimetre());
}

Rect Canvas::CanvasRect() const {
    float s = ScaleFactor();
    return {0, 0, float(Screen::width()) / s, float(Screen::height()) / s};
}

const std::vector<Canvas*>& Canvas::AllCanvases() {
    // sortingOrder is a public field that can change without notice, so the order is restored on
    // each request.
    auto& v = Registry();
    SortBySortingOrder(v);
    return v;
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const { CollectBelow(*transform(), out); }

void Canvas::OnEnable() {
    auto& v = Registry();
    if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

}  // namespace engine
