// A UI picture: a sprite tinted by the colour, or a plain colour rectangle when there is no sprite.
// `fillAmount` cuts it horizontally from the left (bars): 1 shows all, 0 nothing.
#pragma once

#include "engine/gui/Graphic.h"
#include "engine/gui/Sprite.h"

namespace engine {

class Image final : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    Image() = default;
    explicit Image(SpritePtr sprite_, Color color_ = Color::White()) : sprite(std::move(sprite_)) { color = color_; }

    SpritePtr sprite;      // null: plain colour
    float fillAmount = 1;  // 0..1, horizontal fill from the left; clamped when read
    float FillFraction() const;
};

}  // namespace engine
