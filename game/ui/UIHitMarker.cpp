/*
 * Show stops the earlier hide timer before starting its own, so hits at 0 s and 0.10 s keep the
 * marker up until 0.22 s.
 */
#include "game/ui/UIHitMarker.h"

namespace game {

void UIHitMarker::Init() {
    _instance = this;
    if (marker) marker->SetActive(false);
}

void UIHitMarker::Show() {
    UIHitMarker* m = _instance.Get();
    if (!m || !m->marker) return;
    ++m->_shows;
    m->StopSequence(m->_hide);
    m->Enable();
    m->_hide = m->StartSequence(m->HideLater());
}

Sequence UIHitMarker::HideLater() {
    co_await Wait(SHOW_SECONDS);
    Disable();
}

}  // namespace game
