/*
 * Switches off the drawing of on-screen controls that an open view overlaps. The builder finds the
 * views and buttons in the scene and fills the component's two lists; Start turns the controls
 * into records holding their graphics, and LateUpdate tests those records against the shown
 * covers. The controls must be listed before Start, which reads them once, while the covers are
 * read anew each frame.
 */
#include "content/game_scene/CoveredControls.h"

#include "game/inventory/UICreativeInfo.h"
#include "game/items/UIOperation.h"
#include "game/ui/UIInfo.h"

namespace content {

using namespace engine;

void CoveredControls::Start() {
    _controls.clear();
    for (const Ref<RectTransform>& r : controls) {
        RectTransform* rect = r.Get();
        if (!rect) continue;
        Control c;
        c.rect = rect;
        // Gathered only here: a graphic added to the control's subtree later is not switched with
        // the rest.
        for (Graphic* g : rect->gameObject()->GetComponentsInChildren<Graphic>(true)) c.graphics.push_back(g);
        _controls.push_back(std::move(c));
    }
}

bool CoveredControls::UnderAShownCover(const RectTransform& control) const {
    if (_shown.empty()) return false;
    const Rect a = control.GetScreenRect();
    for (const Rect& b : _shown)
        // Sharing area: touching edges do not count.
        if (a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax()) return true;
    return false;
}

void CoveredControls::LateUpdate() {
    // The shown covers' rectangles once a frame (most of play: none, and no control's is needed),
    // then a few rectangle tests a control; graphics are switched only when a control's cover changes.
    _shown.clear();
    for (const Ref<GameObject>& cover : covers) {
        GameObject* g = cover.Get();
        // A cover hidden through one of its parents counts as not shown.
        if (!g || !g->ActiveInHierarchy()) continue;
        if (auto* rect = g->GetComponent<RectTransform>()) _shown.push_back(rect->GetScreenRect());
    }
    for (Control& c : _controls) {
        RectTransform* rect = c.rect.Get();
        if (!rect) continue;
        const bool covered = UnderAShownCover(*rect);
        // Records start uncovered, so a control that no cover has reached never has its graphics
        // touched.
        if (covered == c.covered) continue;
        c.covered = covered;
        for (const Ref<Graphic>& g : c.graphics)
            if (Graphic* graphic = g.Get()) graphic->SetEnabled(!covered);
    }
}

void BuildCoveredControls(Transform* canvas) {
    Scene* scene = canvas->gameObject()->scene();
    auto* op = scene->FindObjectOfType<game::UIOperation>(true);
    auto* info = scene->FindObjectOfType<game::UIInfo>(true);
    // The lists below need both; without either, no component is added. Only the catalogue may be
    // absent.
    if (!op || !info) return;
    auto* covered = canvas->gameObject()->AddComponent<CoveredControls>();
    covered->covers = {info->info1, info->info2};
    if (auto* creative = scene->FindObjectOfType<game::UICreativeInfo>(true))
        covered->covers.push_back(creative->gameObject());
    const Component* controls[] = {op->fire1Btn.Get(), op->fire2Btn.Get(), op->btn1.Get(),   op->btn2.Get(),
                                   op->btn3.Get(),     op->jumpBtn.Get(),  op->useBtn.Get(), op->gunBullet.Get()};
    for (const Component* c : controls)
        if (c) covered->controls.push_back(c->gameObject()->GetComponent<RectTransform>());
}

}  // namespace content
