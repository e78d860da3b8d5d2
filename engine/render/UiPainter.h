// Engine-internal: draws the retained UI (engine/gui) over the world, canvas by canvas in sorting
// order, each canvas's graphics in hierarchy order: images (sprite or plain colour, tint, fill from
// the left) and texts (DejaVu Sans atlas, wrapped to their rectangle, aligned), with
// engine/render/shaders/UI.glsl. Owned by the SceneRenderer.
//
// A frame's quads go up in one upload, and quads of one texture and program are drawn together:
// a piece (an image, or a text's glyphs) joins the last draw of its kind when no piece drawn after
// that draw overlaps it, so every pixel still blends its pieces in hierarchy order (the same
// pixels as a draw per change of texture, in fewer draws).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class Scene;
class Image;
class Text;
class Sprite;
class Font;
class Shader;

class UiPainter {
public:
    UiPainter();
    ~UiPainter();  // with the GL context current
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    // Every enabled canvas of `scene`, or the given ones (a scene still loading has none enabled).
    void Draw(Scene& scene, int widthPixels, int heightPixels, const std::vector<Canvas*>* canvases = nullptr);
    size_t CachedSpriteCount() const { return _sprites.size(); }  // sprites alive at the last Draw

    // How quads reach the GPU. Merged is the game's; the others keep the simpler ways to compare
    // against: Streamed, one upload a frame and a draw per change of texture in hierarchy order;
    // PerDraw, that draw order with an upload of its own for every draw.
    enum class Batching { Merged, Streamed, PerDraw };
    static Batching batching;
    struct FrameStats {
        size_t quads = 0, draws = 0, uploads = 0;
    };
    const FrameStats& LastFrame() const { return _stats; }  // of the last Draw

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    struct CachedSprite {
        std::weak_ptr<Sprite> sprite;  // expired: the entry and its texture go at the next Draw
        uint32_t texture = 0;
    };

    // A run of quads of one graphic, all of one texture and program (a text's glyphs, an image).
    struct Piece {
        uint32_t texture;
        bool sdf;
        uint32_t firstQuad, quads;  // in _quadVertices
        float x0, y0, x1, y1;       // bounds of its quads, pixels
        int32_t nextInDraw = -1;    // the next piece of its draw, in drawing order
    };
    struct Batch {
        uint32_t texture;
        bool sdf;
        int32_t firstPiece, lastPiece;
        uint32_t firstQuad = 0, quads = 0;  // in _vertices once laid out
    };

    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void Quad(Rect r, float u0, float tBottom, float u1, float tTop, Color c, uint32_t texture, bool sdf = false);
    void Place(uint32_t piece);  // into a draw of _batches
    static bool Overlap(const Piece& a, const Piece& b);
    void Submit();
    void Upload(const Vertex* vertices, size_t count);
    void DrawBatch(const Batch& batch);
    uint32_t SpriteTexture(const std::shared_ptr<Sprite>& sprite);
    void ForgetDeadSprites();
    const Font* FontFor(bool bold);

    std::shared_ptr<Shader> _shader;
    uint32_t _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    uint32_t _white = 0;       // 1×1 white texture for plain colours
    uint64_t _generation = 0;  // context of every name here (sprites' textures too)
    // The variants of the UI program: plain colour (SOLID, no texture read), sprites, and text from
    // a distance field (SDF). A software renderer runs both sides of a branch, so one program with a
    // switch would cost every panel pixel the glyph path's five texture reads.
    uint32_t _solidProgram = 0, _spriteProgram = 0, _sdfProgram = 0, _boundProgram = 0;
    std::vector<Vertex> _quadVertices;  // this frame's quads in hierarchy order, four each, reused
    std::vector<Piece> _pieces;         // this frame's, in hierarchy order, reused
    std::vector<Batch> _batches;        // this frame's draws in drawing order, reused
    std::vector<Vertex> _vertices;      // the quads as drawn, draw after draw, reused
    size_t _indexCapacity = 0;          // quads the index buffer holds
    bool _pieceClosed = true;           // the next quad starts a piece (a new graphic)
    FrameStats _stats;
    std::unordered_map<const Sprite*, CachedSprite> _sprites;
    std::vector<class Graphic*> _graphics;          // reused
    std::vector<std::pair<size_t, size_t>> _lines;  // wrapped lines of one text: byte ranges, reused
    std::shared_ptr<Font> _regular, _bold;
    bool _fontsTried = false;
    float _scale = 1;  // pixels per canvas unit of the canvas being drawn
};

}  // namespace engine
