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

UiPainter::Batching UiPainter::batching = UiPainter::Batching::Merged;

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

void UiPainter::Draw(Scene& scene, int width, int height, const std::vector<Canvas*>* canvases) {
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

    _quadVertices.clear();
    _pieces.clear();
    _batches.clear();
    for (Canvas* canvas : canvases ? *canvases : Canvas::AllCanvases()) {
        if (canvas->scene() != &scene) continue;
        _scale = canvas->ScaleFactor();
        _graphics.clear();
        canvas->CollectGraphics(_graphics);
        for (Graphic* g : _graphics) {
            if (!g->rectTransform()) continue;
            const size_t before = _pieces.size();
            _pieceClosed = true;
            if (auto* image = ComponentCast<Image>(g)) DrawImage(*image);
            else if (auto* text = ComponentCast<Text>(g)) DrawText(*text);
            for (size_t p = before; p < _pieces.size(); ++p) Place(uint32_t(p));
        }
    }
    Submit();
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
    float lineHeight = font->LineHeightAt(px);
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
// are uploaded top row first, so t = 0 is an image's top and t = 1 its bottom. A graphic's quads
// extend its piece while the texture stays (a new graphic starts a piece of its own: see Draw).
void UiPainter::Quad(Rect r, float u0, float tBottom, float u1, float tTop, Color c, uint32_t texture, bool sdf) {
    const float x0 = std::min(r.x, r.xMax()), x1 = std::max(r.x, r.xMax());
    const float y0 = std::min(r.y, r.yMax()), y1 = std::max(r.y, r.yMax());
    const uint32_t quad = uint32_t(_quadVertices.size() / 4);
    if (_pieces.empty() || _pieceClosed || _pieces.back().texture != texture || _pieces.back().sdf != sdf) {
        _pieces.push_back({texture, sdf, quad, 0, x0, y0, x1, y1});
        _pieceClosed = false;
    }
    Piece& piece = _pieces.back();
    ++piece.quads;
    piece.x0 = std::min(piece.x0, x0), piece.y0 = std::min(piece.y0, y0);
    piece.x1 = std::max(piece.x1, x1), piece.y1 = std::max(piece.y1, y1);
    Vertex base{0, 0, 0, 0, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}};
    auto at = [&](float x, float y, float u, float v) {
        Vertex vx = base;
        vx.x = x, vx.y = y, vx.u = u, vx.v = v;
        _quadVertices.push_back(vx);
    };
    at(r.x, r.y, u0, tBottom);
    at(r.xMax(), r.y, u1, tBottom);
    at(r.xMax(), r.yMax(), u1, tTop);
    at(r.x, r.yMax(), u0, tTop);
}

// Touching counts as overlapping: a pixel centre on a shared edge is then never in question.
bool UiPainter::Overlap(const Piece& a, const Piece& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Merged: the piece joins the latest draw of its texture and program if no piece of a later draw
// overlaps it (drawn earlier than its place in the hierarchy, it still blends after everything
// under it and before everything over it). Otherwise, and in the other ways, a draw continues
// only while the texture and program stay.
void UiPainter::Place(uint32_t index) {
    Piece& piece = _pieces[index];
    auto join = [&](Batch& b) {
        _pieces[size_t(b.lastPiece)].nextInDraw = int32_t(index);
        b.lastPiece = int32_t(index);
    };
    auto same = [&](const Batch& b) { return b.texture == piece.texture && b.sdf == piece.sdf; };
    if (batching == Batching::Merged) {
        for (size_t b = _batches.size(); b-- > 0;) {
            if (same(_batches[b])) return join(_batches[b]);
            bool covered = false;
            for (int32_t p = _batches[b].firstPiece; p >= 0 && !covered; p = _pieces[size_t(p)].nextInDraw)
                covered = Overlap(piece, _pieces[size_t(p)]);
            if (covered) break;
        }
    } else if (!_batches.empty() && same(_batches.back())) {
        return join(_batches.back());
    }
    _batches.push_back({piece.texture, piece.sdf, int32_t(index), int32_t(index)});
}

// Lays the quads out draw after draw and draws them: one upload for the frame, or one per draw.
void UiPainter::Submit() {
    _vertices.clear();
    for (Batch& b : _batches) {
        b.firstQuad = uint32_t(_vertices.size() / 4);
        for (int32_t p = b.firstPiece; p >= 0; p = _pieces[size_t(p)].nextInDraw) {
            const Piece& piece = _pieces[size_t(p)];
            const Vertex* from = _quadVertices.data() + size_t(piece.firstQuad) * 4;
            _vertices.insert(_vertices.end(), from, from + size_t(piece.quads) * 4);
        }
        b.quads = uint32_t(_vertices.size() / 4) - b.firstQuad;
    }
    _stats = {_vertices.size() / 4, _batches.size(), 0};
    if (_vertices.empty()) return;
    const size_t quads = _vertices.size() / 4;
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
    if (batching != Batching::PerDraw) Upload(_vertices.data(), _vertices.size());
    for (Batch& b : _batches) {
        if (batching == Batching::PerDraw) {
            Upload(_vertices.data() + size_t(b.firstQuad) * 4, size_t(b.quads) * 4);
            b.firstQuad = 0;
        }
        DrawBatch(b);
    }
}

// A whole new store each time: the driver may still be reading the last one.
void UiPainter::Upload(const Vertex* vertices, size_t count) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(Vertex)), vertices, GL_STREAM_DRAW);
    ++_stats.uploads;
}

void UiPainter::DrawBatch(const Batch& batch) {
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    const uint32_t program = batch.sdf ? _sdfProgram : batch.texture == _white ? _solidProgram : _spriteProgram;
    if (program != _boundProgram) {
        glUseProgram(program);
        _boundProgram = program;
    }
    glDrawElements(GL_TRIANGLES, GLsizei(batch.quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(size_t(batch.firstQuad) * 6 * sizeof(uint32_t)));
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
