// Flat pictures for buttons and slots drawn by code: shapes by signed distance, so every edge is
// anti-aliased at any size. Coordinates are fractions of the picture, x right and y down from the
// top-left corner; widths and radii are fractions of its side.
#pragma once

#include <string>
#include <vector>

#include "engine/gui/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace content {

class IconPainter {
public:
    explicit IconPainter(int size) : _size(size), _px(size_t(size) * size_t(size), engine::Color{0, 0, 0, 0}) {}

    void Circle(engine::Vector2 center, float radius, engine::Color color);
    void Ring(engine::Vector2 center, float radius, float width, engine::Color color);
    // An arc of a ring from angle a0 to a1 (degrees, 0 to the right, clockwise on screen).
    void Arc(engine::Vector2 center, float radius, float width, float a0, float a1, engine::Color color);
    // A stroke with round ends.
    void Segment(engine::Vector2 a, engine::Vector2 b, float width, engine::Color color);
    void Triangle(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Color color);
    void RoundRect(engine::Vector2 min, engine::Vector2 max, float radius, engine::Color color);
    // A hollow rounded rectangle.
    void RoundFrame(engine::Vector2 min, engine::Vector2 max, float radius, float width, engine::Color color);

    engine::SpritePtr Finish(const std::string& name) const;

private:
    template <class Distance>
    void Fill(engine::Color color, Distance distance);

    int _size;
    std::vector<engine::Color> _px;  // straight alpha
};

}  // namespace content
