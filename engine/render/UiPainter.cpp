#include "engine/render/UiPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/GpuGarbage.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/render/Font.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
uint8_t ToByte(float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

UiPainter::UiPainter() : _shader(Shader::Find("UI")), _generation(gpu::GlContext::Generation()) {
    glGenVertexArrays(1, &_vertexArray);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, rgba)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

UiPainter::~UiPainter() {
    if (!gpu::GlContext::IsLive(_generation)) return;  // the names died with their context
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteTextures(1, &_white);
    for (auto& [key, cached] : _sprites) glDeleteTextures(1, &cached.texture);
}

void UiPainter::Draw(Scene& scene, int width, int height) {
    ForgetDeadSprites();
    static const std::vector<std::string> SOLID = {"SOLID"}, SDF = {"SDF"};
    const Shader::Program& solid = _shader->ProgramFor("SOLID", SOLID);
    const Shader::Program& sprite = _shader->ProgramFor("", {});
    const Shader::Program& sdf = _shader->ProgramFor("SDF", SDF);
    if (!solid.id || !sprite.id || !sdf.id) return;  // the shader logged why
    for (const Shader::Program* program : {&solid, &sprite, &sdf}) {
        glUseProgram(program->id);
        glUniform2f(program->Location("u_ScreenSize"), float(width), float(height));
        if (int loc = program->Location("u_Texture"); loc >= 0) glUniform1i(loc, 0);
    }
    _solidProgram = solid.id;
    _spriteProgram = sprite.id;
    _sdfProgram = sdf.id;
    _boundProgram = sdf.id;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    for (Canvas* canvas : Canvas::AllCanvases()) {
        if (canvas->scene() != &scene) continue;
        _scale = canvas->ScaleFactor();
        _graphics.clear();
        canvas->CollectGraphics(_graphics);
        for (Graphic* g : _graphics) {
            if (!g->rectTransform()) continue;
            if (auto* image = ComponentCast<Image>(g)) DrawImage(*image);
            else if (auto* text = ComponentCast<Text>(g)) DrawText(*text);
        }
    }
    Flush();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glUseProgram(0);
}

void UiPainter::DrawImage(const Image& image) {
    float fill = image.FillFraction();
    if (fill <= 0 || image.color.a <= 0) return;
    Rect r = image.rectTransform()->GetScreenRect();
    r.width *= fill;
    const Sprite* sprite = image.sprite.get();
    if (sprite && sprite->atlas()) {
        // A region of an atlas: its rectangle of the atlas's texture (v = 0 is the atlas's top row).
        const Sprite& atlas = *sprite->atlas();
        float w = float(atlas.width()), h = float(atlas.height());
        float u0 = float(sprite->x()) / w, u1 = (float(sprite->x()) + float(sprite->width()) * fill) / w;
        float top = float(sprite->y()) / h, bottom = float(sprite->y() + sprite->height()) / h;
        Quad(r, u0, bottom, u1, top, image.color, SpriteTexture(sprite->atlas()));
        return;
    }
    uint32_t texture = sprite ? SpriteTexture(image.sprite) : _white;
    Quad(r, 0, 1, fill, 0, image.color, texture);
}

// Lines are broken at '\n' and wrapped at spaces to the rectangle's width (a word longer than the
// width gets a line of its own); the block is placed by the alignment.
void UiPainter::DrawText(const Text& text) {
    const Font* font = FontFor(text.bold);
    if (!font || text.text.empty() || text.color.a <= 0) return;
    Rect r = text.rectTransform()->GetScreenRect();
    float px = float(text.fontSize) * _scale;
    if (px < 1) return;
    float k = px / Font::BAKE_PIXEL_HEIGHT;
    const std::string& s = text.text;

    font->WrapLines(s, px, r.width, _lines);

    int a = int(text.alignment);
    int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float lineHeight = font->lineHeight() * k;
    float blockHeight = lineHeight * float(_lines.size());
    float top = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + blockHeight) * 0.5f : r.y + blockHeight;
    uint32_t atlas = font->atlas()->PrepareForGpu();
    float baseline = top - font->ascent() * k - (lineHeight - (font->ascent() + font->descent()) * k) * 0.5f;
    for (auto [from, to] : _lines) {
        std::string_view line(s.data() + from, to - from);
        float w = font->MeasureWidth(line, px);
        float pen = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.xMax() - w;
        pen = std::round(pen);
        float y = std::round(baseline);
        for (size_t i = 0; i < line.size();) {
            const Font::Glyph& g = font->GlyphFor(Font::NextCodepoint(line, i));
            if (g.right > g.left)
                Quad({pen + g.left * k, y + g.bottom * k, (g.right - g.left) * k, (g.top - g.bottom) * k}, g.u0, g.v1,
                     g.u1, g.v0, text.color, atlas, true);
            pen += g.advance * k;
        }
        baseline -= lineHeight;
    }
}

// Texture coordinates u0,tBottom at the rectangle's bottom-left and u1,tTop at its top-right. Images
// are uploaded top row first, so t = 0 is an image's top and t = 1 its bottom.
void UiPainter::Quad(Rect r, float u0, float tBottom, float u1, float tTop, Color c, uint32_t texture, bool sdf) {
    if (texture != _batchTexture || sdf != _batchSdf) {
        Flush();
        _batchTexture = texture;
        _batchSdf = sdf;
    }
    Vertex base{0, 0, 0, 0, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    auto at = [&](float x, float y, float u, float v) {
        Vertex vx = base;
        vx.x = x, vx.y = y, vx.u = u, vx.v = v;
        _vertices.push_back(vx);
    };
    at(r.x, r.y, u0, tBottom);
    at(r.xMax(), r.y, u1, tBottom);
    at(r.xMax(), r.yMax(), u1, tTop);
    at(r.x, r.yMax(), u0, tTop);
}

void UiPainter::Flush() {
    if (_vertices.empty()) return;
    size_t quads = _vertices.size() / 4;
    if (quads > _indexCapacity) {
        _indexCapacity = std::max(quads, _indexCapacity * 2);
        std::vector<uint32_t> indices(_indexCapacity * 6);
        for (size_t q = 0; q < _indexCapacity; ++q) {
            uint32_t b = uint32_t(q * 4);
            const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(quad, quad + 6, indices.begin() + std::ptrdiff_t(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), GL_DYNAMIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_vertices.size() * sizeof(Vertex)), _vertices.data(), GL_STREAM_DRAW);
    glBindTexture(GL_TEXTURE_2D, _batchTexture);
    const uint32_t program = _batchSdf ? _sdfProgram : _batchTexture == _white ? _solidProgram : _spriteProgram;
    if (program != _boundProgram) {
        glUseProgram(program);
        _boundProgram = program;
    }
    glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    _vertices.clear();
}

// A sprite that is gone takes its texture with it; a new sprite at the same address then uploads
// afresh instead of finding the old entry.
void UiPainter::ForgetDeadSprites() {
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        if (it->second.sprite.expired()) {
            gpu::GpuGarbage::DeleteTexture(it->second.texture, _generation);
            it = _sprites.erase(it);
        } else {
            ++it;
        }
    }
}

uint32_t UiPainter::SpriteTexture(const std::shared_ptr<Sprite>& sprite) {
    CachedSprite& cached = _sprites[sprite.get()];
    if (cached.texture) return cached.texture;
    glGenTextures(1, &cached.texture);
    cached.sprite = sprite;
    glBindTexture(GL_TEXTURE_2D, cached.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width(), sprite->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 sprite->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return cached.texture;
}

const Font* UiPainter::FontFor(bool bold) {
    if (!_fontsTried) {
        _fontsTried = true;
        _regular = Font::Get(Font::regularPath);
        _bold = Font::Get(Font::boldPath);
    }
    return bold && _bold ? _bold.get() : _regular.get();
}

}  // namespace engine
