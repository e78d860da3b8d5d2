// The short flight of an item displaced by a swap: its icon leaves the slot the dragged item was
// dropped on and glides into the slot the drag came from, so both items are seen to move. The
// landing slot's own icon is hidden while the flight is under way and shown again when it lands.
#pragma once

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "game/core/Engine.h"

namespace game {

class SlotFlight final : public Component {
    ENGINE_COMPONENT(SlotFlight)
public:
    float seconds = 0.2f;           // real seconds of the flight (the view may be paused meanwhile)
    Ref<RectTransform> parentRect;  // the area in whose local space the flying icon is placed

    // Flies `icon` from the screen point `from` to `to` (pixels), hiding `landing` until it lands.
    // A flight still under way lands at once first.
    void Fly(const SpritePtr& icon, Vector2 from, Vector2 to, Image* landing);
    bool Flying() const { return gameObject()->ActiveSelf(); }
    // Where the icon is now, in screen pixels.
    Vector2 ScreenPosition() const { return Vector2::Lerp(_from, _to, Eased()); }

protected:
    void Awake() override { gameObject()->SetActive(false); }
    void Update() override;

private:
    float Eased() const;
    void Place();
    void Land();

    Vector2 _from, _to;  // screen pixels
    float _elapsed = 0;
    Ref<Image> _landing;
    Color _landingColor;
};

}  // namespace game
