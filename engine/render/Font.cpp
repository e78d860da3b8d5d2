/*
 * Bakes a TrueType font into one atlas texture and lays out UTF-8 text with the resulting glyph
 * table. Font::Get reads the bytes, runs Bake and caches the result by path. Bake computes
 * distance fields on several threads, then packs them and builds the texture on the calling
 * thread. Measuring and wrapping decode with NextCodepoint, look glyphs up through GlyphFor and
 * scale from the bake size to the requested height.
 */
#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <map>
#include <thread>
#include <vector>

#include "engine/app/App.h"
#include "engine/assets/Assets.h"
#include "engine/cpu/Cores.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
const bool keptDefaults = App::KeepDefault(Font::regularPath, Font::boldPath);

constexpr int ASCII_FIRST = 32, ASCII_COUNT = 95;   // ' ' .. '~'
constexpr int LATIN_FIRST = 160, LATIN_COUNT = 96;  // NBSP .. 'ÿ'

// Maps a code point to its slot in _glyphs: 'A' (65) gives 33, 'é' (233) gives 95 + 233 - 160 =
// 168. The fallback keeps the index in range for any input.
int GlyphIndex(uint32_t cp) {
    if (cp >= uint32_t(ASCII_FIRST) && cp < uint32_t(ASCII_FIRST + ASCII_COUNT)) return int(cp) - ASCII_FIRST;
    if (cp >= uint32_t(LATIN_FIRST) && cp < uint32_t(LATIN_FIRST + LATIN_COUNT))
        return ASCII_COUNT + int(cp) - LATIN_FIRST;
    return '?' - ASCII_FIRST;
}
}  // namespace

std::shared_ptr<Font> Font::Get(const std::string& path) {
    static std::map<std::string, std::shared_ptr<Font>> loaded;  // null entries: failed once
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;
    // This inserts a null entry before loading. Both failure returns leave it in place, which is
    // how a later call knows not to retry.
    std::shared_ptr<Font>& slot = loaded[path];
    std::vector<uint8_t> ttf;
    if (!Assets::Read(path, ttf, "texts in this font are not drawn")) return nullptr;
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    if (!font->Bake(ttf)) {
        Log::Error("Font: " + path + " is not a TrueType font stb_truetype can read; texts are not drawn");
        return nullptr;
    }
    slot = font;
    return font;
}

// Glyphs are stored as signed distance fields: alpha 128 on the outline, rising inwards and falling
// outwards by SDF_EDGE_VALUE over SDF_PADDING pixels. Drawn with a smoothstep as wide as one screen
// pixel, they stay sharp when scaled up to titles and smooth when scaled down to small labels.
bool Font::Bake(const std::vector<uint8_t>& ttf) {
    stbtt_fontinfo info;
    // The font info keeps pointing into ttf, so the bytes must stay alive until the last
    // stb_truetype call that uses it.
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
    float scale = stbtt_ScaleForPixelHeight(&info, BAKE_PIXEL_HEIGHT);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = float(ascent) * scale;
    // Font files give the descent as a negative number; it is stored positive here.
    _descent = float(-descent) * scale;
    _lineHeight = float(ascent - descent + gap) * scale;

    std::vector<uint8_t> field(size_t(ATLAS_SIZE) * ATLAS_SIZE, 0);
    const float inv = 1.0f / ATLAS_SIZE;
    int penX = 1, penY = 1, shelfHeight = 0;  // shelf packing, one pixel apart
    _glyphs.assign(ASCII_COUNT + LATIN_COUNT, Glyph{});
    // The distance fields are the bake's cost (about 0.2 s a font on one core): made on a worker per
    // core, each glyph's on its own (stb_truetype only reads the font while it does), then packed in
    // code point order, so the atlas is the same however many workers made it.
    struct Field {
        unsigned char* sdf = nullptr;  // null: a blank glyph (space), advance only
        int w = 0, h = 0, xoff = 0, yoff = 0;
    };
    std::vector<Field> fields(_glyphs.size());
    auto codepoint = [](size_t i) {
        return i < size_t(ASCII_COUNT) ? ASCII_FIRST + int(i) : LATIN_FIRST + int(i) - ASCII_COUNT;
    };
    // Each worker takes every step-th glyph: with 4 workers, worker 1 makes 1, 5, 9 and so on. No
    // two write the same Field, so no lock is needed.
    auto make = [&](size_t first, size_t step) {
        for (size_t i = first; i < fields.size(); i += step) {
            Field& f = fields[i];
            f.sdf = stbtt_GetCodepointSDF(&info, scale, codepoint(i), SDF_PADDING, SDF_EDGE_VALUE,
                                          float(SDF_EDGE_VALUE) / SDF_PADDING, &f.w, &f.h, &f.xoff, &f.yoff);
        }
    };
    const size_t workers = size_t(cpu::WorkerCount(8));
    std::vector<std::thread> threads;
    for (size_t w = 1; w < workers; ++w) threads.emplace_back(make, w, workers);
    // The calling thread does share 0 itself. The joins must finish before the fields are read.
    make(0, workers);
    for (std::thread& t : threads) t.join();

    bool fits = true;
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&info, codepoint(i), &advance, &bearing);
        Glyph& g = _glyphs[i];
        g.advance = float(advance) * scale;
        const Field& f = fields[i];
        // The advance is already set, so a blank glyph still moves the pen although its box stays
        // zero.
        if (!f.sdf || !fits) continue;
        const int w = f.w, h = f.h;
        // Starts a new shelf when the glyph would cross the right edge: penX 1000 with w 30 needs
        // 1031 of 1024 pixels.
        if (penX + w + 1 > ATLAS_SIZE) penX = 1, penY += shelfHeight + 1, shelfHeight = 0;
        if (penY + h + 1 > ATLAS_SIZE) {
            fits = false;
            continue;
        }
        for (int row = 0; row < h; ++row)
            std::copy(f.sdf + row * w, f.sdf + row * w + w,
                      field.begin() + std::ptrdiff_t((penY + row) * ATLAS_SIZE + penX));
        // stb's offsets run y-down from the baseline; ours run y-up.
        g.left = float(f.xoff);
        g.right = float(f.xoff + w);
        // With yoff -40 and h 50, top becomes 40 and bottom -10, ten pixels below the baseline.
        g.top = float(-f.yoff);
        g.bottom = float(-(f.yoff + h));
        g.u0 = float(penX) * inv, g.v0 = float(penY) * inv;
        g.u1 = float(penX + w) * inv, g.v1 = float(penY + h) * inv;
        penX += w + 1;
        shelfHeight = std::max(shelfHeight, h);
    }
    // Done before the fit check, so the fields are freed on failure too.
    for (Field& f : fields) stbtt_FreeSDF(f.sdf, nullptr);
    if (!fits) return false;
    std::vector<uint8_t> rgba(field.size() * 4, 255);
    // The buffer starts at 255 throughout; overwriting each fourth byte leaves white with the
    // field in alpha.
    for (size_t i = 0; i < field.size(); ++i) rgba[i * 4 + 3] = field[i];
    _atlas = std::make_shared<gpu::ColorTexture>(ATLAS_SIZE, ATLAS_SIZE, "font atlas " + _path);
    _atlas->SetPixels(std::move(rgba));
    return true;
}

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const { return _glyphs[size_t(GlyphIndex(codepoint))]; }

// Expects a single line: '\n' has no glyph and would be measured as '?'.
float Font::MeasureWidth(std::string_view s, float pixelHeight) const {
    float width = 0;
    for (size_t i = 0; i < s.size();) width += GlyphFor(NextCodepoint(s, i)).advance;
    return width * pixelHeight / BAKE_PIXEL_HEIGHT;
}

void Font::WrapLines(std::string_view s, float pixelHeight, float maxWidth,
                     std::vector<std::pair<size_t, size_t>>& lines) const {
    const float k = pixelHeight / BAKE_PIXEL_HEIGHT;
    auto isSpace = [](uint32_t c) { return c == ' ' || c == '\t'; };
    lines.clear();
    size_t lineStart = 0, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    for (size_t i = 0; i < s.size();) {
        size_t at = i;
        uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            lines.emplace_back(lineStart, at);
            lineStart = i, lastBreak = std::string::npos, width = 0;
            continue;
        }
        // Noted before the space's own advance is added, so widthAtBreak is the width of the text
        // ahead of it.
        if (isSpace(cp)) lastBreak = at, widthAtBreak = width;
        width += GlyphFor(cp).advance * k;
        // Requiring lastBreak > lineStart avoids an empty line when the line begins with a space.
        if (width > maxWidth && lastBreak != std::string::npos && lastBreak > lineStart) {
            lines.emplace_back(lineStart, lastBreak);
            lineStart = lastBreak + 1;
            // Carries over the width of what follows the break. With advances of 10 and maxWidth
            // 45, "ab cd" overflows at 50; 20 + 10 come off, leaving 20 for "cd".
            width -= widthAtBreak + GlyphFor(' ').advance * k;
            lastBreak = std::string::npos;
        }
    }
    // Added unconditionally, so empty text gives one empty line, as does the end of a text after a
    // final '\n'.
    lines.emplace_back(lineStart, s.size());
}

// Needs i < s.size(), and moves i forward by at least one byte on every path, so decoding loops
// end.
uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // A sequence cut off by the end of the text consumes the rest and yields one replacement
    // character.
    if (i + size_t(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    // Keeps the lead byte's payload bits. For C3 A9, C3 leaves 3, and (3 << 6) | 0x29 = 233, 'é'.
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            // Skips just the lead byte, so the byte that broke the sequence is decoded afresh and
            // a valid character there survives.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace engine
