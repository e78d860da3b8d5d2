#include "engine/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>

#include "engine/log/Log.h"

namespace engine {

namespace {
constexpr int ASCII_FIRST = 32, ASCII_COUNT = 95;    // ' ' .. '~'
constexpr int LATIN_FIRST = 160, LATIN_COUNT = 96;   // NBSP .. 'ÿ'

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
    std::shared_ptr<Font>& slot = loaded[path];
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Font: cannot read the font file " + path + " (install fonts-dejavu-core); texts are not drawn");
        return nullptr;
    }
    std::vector<uint8_t> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::shared_ptr<Font> font(new Font());
    font->_path = path;
    if (!font->Bake(ttf)) {
        Log::Error("Font: " + path + " is not a TrueType font stb_truetype can read; texts are not drawn");
        return nullptr;
    }
    slot = font;
    return font;
}

bool Font::Bake(const std::vector<uint8_t>& ttf) {
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) return false;
    float scale = stbtt_ScaleForPixelHeight(&info, BAKE_PIXEL_HEIGHT);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    _ascent = float(ascent) * scale;
    _descent = float(-descent) * scale;
    _lineHeight = float(ascent - descent + gap) * scale;

    std::vector<uint8_t> coverage(size_t(ATLAS_SIZE) * ATLAS_SIZE);
    std::vector<stbtt_packedchar> chars(ASCII_COUNT + LATIN_COUNT);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.data(), ATLAS_SIZE, ATLAS_SIZE, 0, 1, nullptr)) return false;
    stbtt_PackSetOversampling(&pack, 1, 1);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = BAKE_PIXEL_HEIGHT;
    ranges[0].first_unicode_codepoint_in_range = ASCII_FIRST;
    ranges[0].num_chars = ASCII_COUNT;
    ranges[0].chardata_for_range = chars.data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = LATIN_FIRST;
    ranges[1].num_chars = LATIN_COUNT;
    ranges[1].chardata_for_range = chars.data() + ASCII_COUNT;
    int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (!ok) return false;

    const float inv = 1.0f / ATLAS_SIZE;
    _glyphs.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const stbtt_packedchar& c = chars[i];
        // stb's offsets run y-down from the baseline; ours run y-up.
        _glyphs[i] = {c.xoff, -c.yoff2, c.xoff2, -c.yoff, c.x0 * inv, c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance};
    }
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
    _atlas = std::make_shared<Texture2D>(ATLAS_SIZE, ATLAS_SIZE, "font atlas " + _path);
    _atlas->SetPixels(std::move(rgba));
    return true;
}

const Font::Glyph& Font::GlyphFor(uint32_t codepoint) const { return _glyphs[size_t(GlyphIndex(codepoint))]; }

float Font::MeasureWidth(std::string_view s, float pixelHeight) const {
    float width = 0;
    for (size_t i = 0; i < s.size();) width += GlyphFor(NextCodepoint(s, i)).advance;
    return width * pixelHeight / BAKE_PIXEL_HEIGHT;
}

uint32_t Font::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return uint32_t(uint8_t(s[k])); };
    uint32_t c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra <= 0) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    if (i + size_t(extra) >= s.size()) {
        i = s.size();
        return 0xFFFD;
    }
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        uint32_t b = byte(i + size_t(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += size_t(extra) + 1;
    return cp;
}

}  // namespace engine
