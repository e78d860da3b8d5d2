/*
 * Paints small square pictures from simple shapes and turns them into sprites. Each shape method
 * supplies a signed distance, negative inside the shape, and Fill turns it into edge coverage and
 * blends the colour over the shared pixel buffer. Later shapes therefore cover earlier ones, so
 * call order matters. Coordinates and widths are fractions of the picture's side, and Finish
 * converts the buffer to bytes without changing it.
 */
#include "content/IconPainter.h"

#include <algorithm>
#include <cmath>

namespace content {

using namespace engine;

namespace {
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Clamping h keeps the nearest point between the ends, which gives strokes round caps. The tiny
// floor avoids 0/0 when a equals b, leaving the distance to that point.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 pa = p - a, ba = b - a;
    float h = std::clamp(Dot(pa, ba) / std::max(Dot(ba, ba), 1e-12f), 0.0f, 1.0f);
    return Length(pa - ba * h);
}
}  // namespace

template <class Distance>
void IconPainter::Fill(Color color, Distance distance) {
    const float pixel = 1.0f / float(_size);
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            Vector2 p{(float(x) + 0.5f) * pixel, (float(y) + 0.5f) * pixel};
            float d = distance(p);  // negative inside, in picture fractions
            // Coverage fades across one pixel: 1 from half a pixel inside, 0.5 on the edge, 0 from
            // half a pixel outside.
            float cover = std::clamp(0.5f - d / pixel, 0.0f, 1.0f) * color.a;
            if (cover <= 0) continue;
            Color& dst = _px[size_t(y) * size_t(_size) + size_t(x)];
            float a = cover + dst.a * (1 - cover);
            if (a <= 0) continue;
            // Colours are stored unmultiplied, hence the division by a: white at half cover over
            // an empty pixel stays white with alpha 0.5.
            dst = {(color.r * cover + dst.r * dst.a * (1 - cover)) / a,
                   (color.g * cover + dst.g * dst.a * (1 - cover)) / a,
                   (color.b * cover + dst.b * dst.a * (1 - cover)) / a, a};
        }
}

void IconPainter::Circle(Vector2 c, float r, Color color) {
    Fill(color, [&](Vector2 p) { return Length(p - c) - r; });
}

void IconPainter::Ring(Vector2 c, float r, float w, Color color) {
    Fill(color, [&](Vector2 p) { return std::fabs(Length(p - c) - r) - w * 0.5f; });
}

void IconPainter::Arc(Vector2 c, float r, float w, float a0, float a1, Color color) {
    const float toRad = 3.14159265f / 180;
    Vector2 e0{c.x + r * std::cos(a0 * toRad), c.y + r * std::sin(a0 * toRad)};
    Vector2 e1{c.x + r * std::cos(a1 * toRad), c.y + r * std::sin(a1 * toRad)};
    Fill(color, [&](Vector2 p) {
        Vector2 d = p - c;
        float angle = std::atan2(d.y, d.x) / toRad;
        // Degrees past a0, wrapped to 0-360: for an arc from 300 to 420, a point at 30 gives 450,
        // then 90, within the sweep of 120. a1 must not be below a0, or only the end caps appear.
        float rel = std::fmod(angle - a0 + 720.0f, 360.0f);
        if (rel <= a1 - a0) return std::fabs(Length(d) - r) - w * 0.5f;
        return std::min(Length(p - e0), Length(p - e1)) - w * 0.5f;  // round ends
    });
}

void IconPainter::Segment(Vector2 a, Vector2 b, float w, Color color) {
    Fill(color, [&](Vector2 p) { return SegmentDistance(p, a, b) - w * 0.5f; });
}

void IconPainter::Triangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    Fill(color, [&](Vector2 p) {
        float d = std::min({SegmentDistance(p, a, b), SegmentDistance(p, b, c), SegmentDistance(p, c, a)});
        // The three cross products share a sign inside, so corners may come in either winding.
        float s0 = Cross(b - a, p - a), s1 = Cross(c - b, p - b), s2 = Cross(a - c, p - c);
        bool inside = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
        return inside ? -d : d;
    });
}

void IconPainter::RoundRect(Vector2 lo, Vector2 hi, float r, Color color) {
    Vector2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    Fill(color, [&](Vector2 p) {
        // q is measured from the corner circle's centre: with h.x 0.4 and r 0.1, a point 0.4 to
        // the side at mid-height has q.x 0.1 and distance 0.
        Vector2 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
    });
}

void IconPainter::RoundFrame(Vector2 lo, Vector2 hi, float r, float w, Color color) {
    Vector2 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
    Fill(color, [&](Vector2 p) {
        Vector2 q{std::fabs(p.x - c.x) - h.x + r, std::fabs(p.y - c.y) - h.y + r};
        Vector2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The absolute value centres the stroke on the outline, so half of w falls outside lo and
        // hi.
        return std::fabs(Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r) - w * 0.5f;
    });
}

SpritePtr IconPainter::Finish(const std::string& name) const {
    std::vector<uint8_t> rgba(_px.size() * 4);
    for (size_t i = 0; i < _px.size(); ++i) {
        const Color& c = _px[i];
        rgba[i * 4 + 0] = uint8_t(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
        rgba[i * 4 + 1] = uint8_t(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
        rgba[i * 4 + 2] = uint8_t(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        rgba[i * 4 + 3] = uint8_t(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
    return Sprite::Create(name, _size, _size, std::move(rgba));
}

}  // namespace content
