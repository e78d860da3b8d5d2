/*
 * Paints the sprites of a house ad on the CPU, one small pixel buffer at a time. Paint opens a
 * fresh canvas for each picture, lays shapes on it from back to front and turns the buffer into a
 * sprite, so the order of the drawing calls decides what covers what. The shapes work out a
 * coverage per pixel and hand it to one blend routine, which clips to the canvas, so a shape may
 * overhang the edges. Random placement uses fixed seeds, which keeps the stars and the skyline the
 * same on each run of a build.
 */
#include "engine/ads/HouseAdArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/ads/AdSlot.h"
#include "engine/math/Vector2.h"

namespace engine::ads {

namespace {

// A canvas of straight-alpha RGBA8 pixels with y up (row 0 at the bottom while painting; flipped
// into the sprite's top-first rows at the end). Shapes are antialiased by coverage.
class Paper {
public:
    Paper(int w, int h) : _w(w), _h(h), _px(size_t(w * h) * 4, 0) {}

    // Source-over blend of `c` at coverage `k` (0..1).
    void Blend(int x, int y, Color c, float k) {
        // Shapes rely on this clipping: the moon's halo, for one, scans from x = 64 - 60 - 24 - 1
        // = -21.
        if (x < 0 || y < 0 || x >= _w || y >= _h) return;
        float a = std::clamp(c.a * k, 0.0f, 1.0f);
        // Leaving here at zero alpha also keeps `oa` above zero, which the division in `mix`
        // needs.
        if (a <= 0) return;
        uint8_t* p = &_px[size_t((y * _w + x) * 4)];
        float da = p[3] / 255.0f, oa = a + da * (1 - a);
        // Straight alpha has to weight each colour by its own alpha and divide by the result.
        // White at 0.5 over opaque black gives 128 at full alpha; over an empty pixel the colour
        // stays 255 and only the alpha becomes 128, so edges get no dark fringe.
        auto mix = [&](uint8_t d, float s) {
            return uint8_t(std::lround(std::clamp((s * a + d / 255.0f * da * (1 - a)) / oa, 0.0f, 1.0f) * 255));
        };
        p[0] = mix(p[0], c.r), p[1] = mix(p[1], c.g), p[2] = mix(p[2], c.b);
        p[3] = uint8_t(std::lround(oa * 255));
    }

    void VerticalGradient(Color bottom, Color top) {
        for (int y = 0; y < _h; ++y) {
            Color c = Color::Lerp(bottom, top, (y + 0.5f) / _h);
            for (int x = 0; x < _w; ++x) Blend(x, y, c, 1);
        }
    }

    // Disc with an optional soft rim of `soft` pixels.
    void Disc(float cx, float cy, float r, Color c, float soft = 1) {
        int x0 = int(cx - r - soft - 1), x1 = int(cx + r + soft + 1);
        int y0 = int(cy - r - soft - 1), y1 = int(cy + r + soft + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
                // Coverage is one half at the radius and the ramp is `soft` wide around it: with r
                // = 60 and soft = 24 the disc is full up to 48 and gone at 72. `soft` must be
                // above zero.
                Blend(x, y, c, std::clamp((r - d) / soft + 0.5f, 0.0f, 1.0f));
            }
    }

    // Rectangle with rounded corners of radius `rad`.
    void RoundRect(float x0, float y0, float x1, float y1, float rad, Color c) {
        for (int y = int(y0) - 1; y <= int(y1) + 1; ++y)
            for (int x = int(x0) - 1; x <= int(x1) + 1; ++x) {
                float px = x + 0.5f, py = y + 0.5f;
                float qx = std::max(std::max(x0 + rad - px, px - (x1 - rad)), 0.0f);
                float qy = std::max(std::max(y0 + rad - py, py - (y1 - rad)), 0.0f);
                float inside = std::min(std::max(std::max(x0 - px, px - x1), std::max(y0 - py, py - y1)), 0.0f);
                // `d` is negative inside the shape. Halfway along a side with x0 = 6, the pixel
                // centre 5.5 gives 0.5 and no coverage while 6.5 gives -1 and full coverage, so
                // edges on whole coordinates stay crisp.
                float d = std::hypot(qx, qy) + inside - rad;
                Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
            }
    }

    // Filled polygon (even-odd): four sub-rows a pixel, exact horizontal coverage within each.
    void Polygon(const std::vector<Vector2>& pts, Color c) {
        float minY = 1e9f, maxY = -1e9f;
        for (auto p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        std::vector<float> cover(size_t(_w) + 1), xs;
        for (int y = std::max(int(minY), 0); y <= std::min(int(maxY), _h - 1); ++y) {
            std::fill(cover.begin(), cover.end(), 0.0f);
            // An empty range to start with: a row that no span touches leaves lo above hi, and the
            // blend loop below does not run.
            int lo = _w, hi = -1;
            for (int s = 0; s < 4; ++s) {
                float ys = y + (s + 0.5f) / 4;
                xs.clear();
                // The strict comparison on both ends counts a vertex lying on the sample row for
                // one side only, so crossings come in pairs. A horizontal edge fails the test,
                // which keeps the division away from zero.
                for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++)
                    if ((pts[i].y > ys) != (pts[j].y > ys))
                        xs.push_back(pts[i].x + (pts[j].x - pts[i].x) * (ys - pts[i].y) / (pts[j].y - pts[i].y));
                std::sort(xs.begin(), xs.end());
                for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                    float a = std::clamp(xs[k], 0.0f, float(_w)), b = std::clamp(xs[k + 1], 0.0f, float(_w));
                    for (int px = int(a); px < _w && px < b; ++px) {
                        // Adds the part of the pixel the span covers, a quarter per sub-row. A
                        // span from 2.25 to 4.5 adds 0.75/4 to pixel 2, 1/4 to pixel 3 and 0.5/4
                        // to pixel 4.
                        cover[size_t(px)] += (std::min(px + 1.0f, b) - std::max(float(px), a)) / 4;
                        lo = std::min(lo, px), hi = std::max(hi, px);
                    }
                }
            }
            // Blends once per pixel, after all four sub-rows are summed. Four separate blends at
            // 0.25 would reach only about 0.68 opacity where the shape is solid.
            for (int px = lo; px <= hi; ++px) Blend(px, y, c, cover[size_t(px)]);
        }
    }

    // A thick line as a quad.
    void Line(Vector2 a, Vector2 b, float width, Color c) {
        Vector2 d{b.x - a.x, b.y - a.y};
        // The lower bound avoids dividing by zero when both ends coincide; the quad then collapses
        // and draws nothing. Ends are cut flat, without caps.
        float len = std::max(std::hypot(d.x, d.y), 1e-4f);
        Vector2 n{-d.y / len * width * 0.5f, d.x / len * width * 0.5f};
        Polygon({{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}}, c);
    }

    SpritePtr Finish(const std::string& name) {
        std::vector<uint8_t> rows(_px.size());
        const size_t stride = size_t(_w) * 4;
        // Painted row _h - 1 becomes the first row of the sprite, since painting has y up and
        // sprites are stored top row first.
        for (int y = 0; y < _h; ++y) std::copy_n(&_px[size_t(_h - 1 - y) * stride], stride, &rows[size_t(y) * stride]);
        return Sprite::Create(name, _w, _h, std::move(rows));
    }

    int width() const { return _w; }
    int height() const { return _h; }

private:
    int _w, _h;
    std::vector<uint8_t> _px;
};

constexpr Color SILHOUETTE{0.02f, 0.03f, 0.05f, 1};

// A pine of `tiers` stacked triangles on a trunk, its foot at (x, y).
void Pine(Paper& p, float x, float y, float h, Color c) {
    p.Line({x, y}, {x, y + h * 0.3f}, h * 0.06f, c);
    // Each tier starts below the tip of the one before, so no gap shows: the first spans 0.18 to
    // 0.54 of the height, the second starts at 0.42. The last tip ends at 1.02, slightly above
    // `h`.
    for (int t = 0; t < 3; ++t) {
        float base = y + h * (0.18f + t * 0.24f), w = h * (0.34f - t * 0.08f);
        p.Polygon({{x - w, base}, {x + w, base}, {x, base + h * 0.36f}}, c);
    }
}

// The island's skyline: rolling hills with pines, the shore at the bottom.
void Island(Paper& p, Color c, float scale, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0, 1);
    const int w = p.width();
    const float hScale = p.height() * scale;
    std::vector<Vector2> hill{{0, 0}};
    auto ridge = [&](float x) {
        // Height of the hills at pixel x, also used to stand the pines on them. At x = 0 it is
        // about 0.197 of hScale, some 50 pixels on the 256-pixel canvas.
        float t = x / w;
        return hScale *
               (0.18f + 0.22f * std::sin(t * 3.1f + 0.4f) * std::sin(t * 1.3f + 0.2f) + 0.10f * std::sin(t * 9.0f));
    };
    for (int i = 0; i <= 64; ++i) hill.push_back({w * i / 64.0f, std::max(ridge(w * i / 64.0f), hScale * 0.04f)});
    hill.push_back({float(w), 0});
    p.Polygon(hill, c);
    for (int i = 0; i < 22; ++i) {
        float x = w * (0.03f + 0.94f * u(rng));
        // The foot is sunk 4 pixels into the hill so that a trunk on a slope does not hover.
        // Heights run from 0.22 to 0.44 of hScale, 56 to 113 pixels in the full-size skyline.
        Pine(p, x, ridge(x) - 4, hScale * (0.22f + 0.22f * u(rng)), c);
    }
}

// A standing person, facing right, holding a rifle; (x, y) is between the feet.
void Survivor(Paper& p, float x, float y, float h, Color c) {
    // All measures are fractions of `h`. The rifle reaches furthest, 0.46 to the right: in the
    // 128-pixel sprite with x = 36 and h = 150 it ends at 105.
    float head = h * 0.075f;
    p.Disc(x, y + h - head, head, c);
    p.Polygon({{x - h * 0.09f, y + h * 0.45f},
               {x + h * 0.09f, y + h * 0.45f},
               {x + h * 0.08f, y + h * 0.83f},
               {x - h * 0.08f, y + h * 0.83f}},
              c);
    p.Line({x - h * 0.04f, y + h * 0.46f}, {x - h * 0.10f, y}, h * 0.07f, c);
    p.Line({x + h * 0.04f, y + h * 0.46f}, {x + h * 0.12f, y}, h * 0.07f, c);
    p.Line({x, y + h * 0.76f}, {x + h * 0.28f, y + h * 0.70f}, h * 0.05f, c);               // arms
    p.Line({x - h * 0.05f, y + h * 0.66f}, {x + h * 0.46f, y + h * 0.74f}, h * 0.045f, c);  // rifle
}

// A hunched walker reaching to the left; `stride` 0..1 swings the legs.
void Zombie(Paper& p, float x, float y, float h, float stride, Color c) {
    float head = h * 0.075f;
    p.Disc(x - h * 0.08f, y + h * 0.88f, head, c);
    p.Polygon({{x - h * 0.06f, y + h * 0.44f},
               {x + h * 0.10f, y + h * 0.44f},
               {x + h * 0.02f, y + h * 0.82f},
               {x - h * 0.14f, y + h * 0.78f}},
              c);
    p.Line({x - h * 0.10f, y + h * 0.76f}, {x - h * 0.40f, y + h * 0.72f}, h * 0.05f, c);
    p.Line({x - h * 0.08f, y + h * 0.68f}, {x - h * 0.36f, y + h * 0.60f}, h * 0.05f, c);
    // Moves the feet in opposite directions: at h = 150 a stride of 0.9 gives 13.2 pixels, 0.1
    // gives -13.2, and 0.5 would bring the swing to zero.
    float s = (stride - 0.5f) * h * 0.22f;
    p.Line({x, y + h * 0.46f}, {x - s, y}, h * 0.075f, c);
    p.Line({x + h * 0.04f, y + h * 0.46f}, {x + s, y}, h * 0.075f, c);
}

void Star(Paper& p, float cx, float cy, float r, Color c) {
    std::vector<Vector2> pts;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart, starting straight up, alternate between the full radius
        // and 0.45 of it.
        float a = 3.14159265f / 2 + i * 3.14159265f / 5, rr = i % 2 ? r * 0.45f : r;
        pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
    }
    p.Polygon(pts, c);
}

}  // namespace

const HouseCampaign& HouseCampaignAt(int index) {
    // HouseCampaignCount states the length of this table separately, so adding or removing a row
    // means changing both; a larger count would index past the end. The table is static, so
    // returned references stay valid.
    static const HouseCampaign campaigns[] = {
        {"Nightshore", "Survive the night on the island", "Play now", AD_INTERACTION_LANDING_PAGE,
         Color::FromBytes(10, 16, 40), Color::FromBytes(44, 62, 112), Color::FromBytes(236, 128, 64),
         Color::FromBytes(242, 170, 48), 4.8f},
        {"Nightshore: Tidebreak", "The sea is rising. New islands, new horde", "Download", AD_INTERACTION_DOWNLOAD,
         Color::FromBytes(6, 24, 34), Color::FromBytes(24, 92, 108), Color::FromBytes(226, 92, 60),
         Color::FromBytes(40, 190, 170), 4.7f},
        {"Nightshore", "Build walls. Set traps. Hold the line", "Learn more", AD_INTERACTION_BROWSER,
         Color::FromBytes(22, 12, 40), Color::FromBytes(86, 48, 104), Color::FromBytes(250, 150, 70),
         Color::FromBytes(220, 80, 70), 4.8f},
    };
    int n = HouseCampaignCount();
    // Wraps in both directions: index 3 gives row 0, and -1 gives ((-1) + 3) % 3 = 2, where a
    // single remainder would be negative.
    return campaigns[((index % n) + n) % n];
}

int HouseCampaignCount() { return 3; }

HouseAdArt HouseAdArt::Paint(const HouseCampaign& c) {
    HouseAdArt art;
    {
        // The gradient varies only with height, so four columns are enough for a picture that is
        // stretched across the stage.
        Paper p(4, 256);
        p.VerticalGradient(c.skyHorizon, c.skyTop);
        art.sky = p.Finish("ad_sky");
    }
    {
        Paper p(4, 256);
        // Fades towards the same colour at zero alpha, so that the glow thins out without shifting
        // in hue.
        Color clear = c.glow;
        clear.a = 0;
        p.VerticalGradient(c.glow, clear);
        art.dusk = p.Finish("ad_dusk");
    }
    {
        Paper p(640, 360);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(0, 1);
        for (int i = 0; i < 160; ++i) {
            // The square root pushes stars upwards: u = 0.25 already lands at 225, the middle of
            // the band from 90 to 360, so only a quarter of them fall in its lower half.
            float y = 90 + 270 * std::sqrt(u(rng));  // thinner towards the horizon
            p.Disc(640 * u(rng), y, 0.6f + 1.1f * u(rng) * u(rng), Color(1, 1, 0.92f, 0.5f + 0.5f * u(rng)));
        }
        art.stars = p.Finish("ad_stars");
    }
    {
        Paper p(128, 128);
        p.Disc(64, 64, 60, Color(1, 0.95f, 0.8f, 0.10f), 24);
        p.Disc(64, 64, 34, Color(1, 0.96f, 0.84f, 1), 1.5f);
        p.Disc(54, 72, 7, Color(0.86f, 0.84f, 0.76f, 1));
        p.Disc(74, 52, 5, Color(0.88f, 0.85f, 0.78f, 1));
        art.moon = p.Finish("ad_moon");
    }
    {
        Paper p(512, 96);
        p.VerticalGradient(Color::FromBytes(4, 12, 22), Color::FromBytes(18, 44, 66));
        for (int row = 0; row < 7; ++row) {
            // Rows of glints spread apart towards the viewer, from y = 90 down to 3.6, while the
            // strokes grow longer and thicker; the shift of 23 per row staggers them.
            float y = 90 - row * row * 1.9f - row * 3;
            for (int k = 0; k < 8; ++k) {
                float x = (k * 64 + row * 23) % 512;
                p.Line({x, y}, {x + 26 + row * 4.0f, y}, 1.2f + row * 0.35f, Color(0.7f, 0.85f, 1, 0.35f));
            }
        }
        art.sea = p.Finish("ad_sea");
    }
    {
        Paper p(1024, 256);
        Island(p, SILHOUETTE, 1.0f, 3);
        art.island = p.Finish("ad_island");
    }
    {
        Paper p(128, 160);
        Survivor(p, 36, 2, 150, SILHOUETTE);
        art.survivor = p.Finish("ad_survivor");
    }
    for (int f = 0; f < 2; ++f) {
        Paper p(96, 160);
        // The two frames differ only in stride, 0.9 and 0.1, so alternating them swaps the legs.
        Zombie(p, 56, 2, 150, f ? 0.1f : 0.9f, Color(0.05f, 0.08f, 0.05f, 1));
        (f ? art.zombieB : art.zombieA) = p.Finish(f ? "ad_zombie_b" : "ad_zombie_a");
    }
    {
        Paper p(128, 96);
        Color wood = Color::FromBytes(120, 82, 48), dark = Color::FromBytes(70, 46, 26);
        for (int i = 0; i < 5; ++i) p.RoundRect(4 + i * 24.0f, 2, 22 + i * 24.0f, 86 + (i % 2) * 6.0f, 3, wood);
        p.Line({4, 22}, {124, 66}, 7, dark);
        p.Line({4, 66}, {124, 22}, 7, dark);
        art.barricade = p.Finish("ad_barricade");
    }
    {
        Paper p(64, 64);
        Star(p, 32, 32, 30, Color(1, 0.85f, 0.35f, 0.9f));
        p.Disc(32, 32, 10, Color(1, 1, 0.85f, 1), 3);
        art.flash = p.Finish("ad_flash");
    }
    {
        // The store icon: the island under the moon on a rounded square.
        Paper p(192, 192);
        p.RoundRect(0, 0, 192, 192, 40, c.skyTop);
        p.RoundRect(6, 6, 186, 186, 34, c.skyHorizon);
        p.Disc(124, 128, 30, Color(1, 0.95f, 0.8f, 0.15f), 16);
        p.Disc(124, 128, 22, Color(1, 0.96f, 0.84f, 1), 1.5f);
        p.RoundRect(6, 6, 186, 56, 30, Color::FromBytes(8, 20, 34));
        p.Polygon({{6, 40}, {40, 78}, {80, 70}, {120, 86}, {186, 52}, {186, 30}, {6, 30}}, SILHOUETTE);
        Pine(p, 48, 66, 70, SILHOUETTE);
        Pine(p, 72, 64, 52, SILHOUETTE);
        // Drawn after the moon, whose disc reaches down to y = 106, so the head, centred near
        // 114.5, stands out dark against it.
        Survivor(p, 118, 72, 46, SILHOUETTE);
        art.icon = p.Finish("ad_icon");
    }
    {
        Paper p(48, 48);
        Star(p, 24, 24, 22, Color::FromBytes(255, 196, 40));
        art.star = p.Finish("ad_star");
    }
    {
        Paper p(64, 64);
        p.Disc(32, 32, 30, Color(0, 0, 0, 0.55f));
        p.Line({20, 20}, {44, 44}, 5, Color::White());
        p.Line({20, 44}, {44, 20}, 5, Color::White());
        art.cross = p.Finish("ad_cross");
    }
    {
        Paper p(64, 64);
        p.Polygon({{18, 10}, {56, 32}, {18, 54}}, Color::White());
        art.play = p.Finish("ad_play");
    }
    return art;
}

}  // namespace engine::ads
