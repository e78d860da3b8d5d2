// The hit marker: four short ticks round the crosshair, shown for a moment each time a shot hits an
// enemy, so the player knows the shot landed. Each hit restarts it. Sits on the marker's own object
// on the HUD canvas; the marker's images are its children.
#pragma once

#include "game/core/UIBase.h"

namespace game {

class UIHitMarker final : public UIBase {
    ENGINE_COMPONENT(UIHitMarker)
public:
    static inline Ref<UIHitMarker> _instance;

    static constexpr float SHOW_SECONDS = 0.12f;  // game seconds

    void Init() override;
    void Enable() override { marker->SetActive(true); }
    void Disable() override { marker->SetActive(false); }

    // Shows the marker for SHOW_SECONDS from now; does nothing in a scene without one.
    static void Show();

    Ref<GameObject> marker;  // shown and hidden; a child of this object
    int shows() const { return _shows; }

private:
    Sequence HideLater();
    SequenceHandle _hide;
    int _shows = 0;
};

}  // namespace game
