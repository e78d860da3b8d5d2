// A font atlas for UI text: the printable ASCII and Latin-1 glyphs of a TrueType font baked once
// into an RGBA texture (white; a signed distance field in alpha, SDF_EDGE_VALUE on the outline) at
// BAKE_PIXEL_HEIGHT and scaled when drawn.
// Loaded fonts are shared and kept for the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/gpu/ColorTexture.h"

namespace engine {

class Font {
public:
    static constexpr float BAKE_PIXEL_HEIGHT = 48;  // glyphs are rasterised at this size
    static constexpr int ATLAS_SIZE = 1024;         // pixels, square
    static constexpr int SDF_PADDING = 6;           // pixels of distance field around each glyph
    static constexpr int SDF_EDGE_VALUE = 128;      // alpha on the outline (0..255)

    // The UI's fonts, as asset paths (engine/assets/Assets.h): DejaVu Sans, from the package
    // fonts-dejavu-core on the desktop and the APK's assets on a phone. Change before the first text
    // is drawn.
    static inline std::string regularPath = "fonts/DejaVuSans.ttf";
    static inline std::string boldPath = "fonts/DejaVuSans-Bold.ttf";

    // The font at `path`, loaded once. Null, with one log line naming the file (the missing-asset
    // line, or one saying it is no font), when it is missing or not a font (asked again later, it
    // is not retried and not logged again).
    static std::shared_ptr<Font> Get(const std::string& path);

    // One glyph at the bake size: its box relative to the pen on the baseline (y up) and its place
    // in the atlas. The atlas stores the glyph bitmaps as baked, top line first, so a glyph's top is
    // at its smaller v (rows sampled at v = 0 first, as every engine texture).
    struct Glyph {
        float left, bottom, right, top;  // pixels at BAKE_PIXEL_HEIGHT
        float u0, v0, u1, v1;            // u0,v0 top-left; u1,v1 bottom-right
        float advance;                   // pixels at BAKE_PIXEL_HEIGHT
    };
    // The glyph of a code point; '?' for one the atlas does not hold.
    const Glyph& GlyphFor(uint32_t codepoint) const;
    float ascent() const { return _ascent; }    // above the baseline, at the bake size
    float descent() const { return _descent; }  // below the baseline (positive), at the bake size
    float lineHeight() const { return _lineHeight; }
    // The height of a line of text drawn at `pixelHeight` (a wrapped block is that times its lines).
    float LineHeightAt(float pixelHeight) const { return _lineHeight * (pixelHeight / BAKE_PIXEL_HEIGHT); }
    // Width in pixels of one line of UTF-8 text drawn at `pixelHeight`.
    float MeasureWidth(std::string_view utf8, float pixelHeight) const;
    // The lines `utf8` is drawn in at `pixelHeight` within `width` pixels, as byte ranges into it:
    // broken at '\n' and wrapped at spaces (a word wider than `width` gets a line of its own).
    // `lines` is cleared first and its storage reused.
    void WrapLines(std::string_view utf8, float pixelHeight, float width,
                   std::vector<std::pair<size_t, size_t>>& lines) const;
    const std::shared_ptr<gpu::ColorTexture>& atlas() const { return _atlas; }
    const std::string& path() const { return _path; }

    // Decodes one UTF-8 code point at `i` and moves past it; bad bytes give U+FFFD.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);

private:
    Font() = default;
    bool Bake(const std::vector<uint8_t>& ttf);

    std::string _path;
    std::shared_ptr<gpu::ColorTexture> _atlas;
    std::vector<Glyph> _glyphs;  // ASCII 32..126 then Latin-1 160..255
    float _ascent = 0, _descent = 0, _lineHeight = 0;
};

}  // namespace engine
