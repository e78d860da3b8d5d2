// Engine-internal: draws the retained UI (engine/gui) over the world, canvas by canvas in sorting
// order, each canvas's graphics in hierarchy order: images (sprite or plain colour, tint, fill from
// the left) and texts (DejaVu Sans atlas, wrapped to their rectangle, aligned). Quads are batched
// per texture and drawn with engine/render/shaders/UI.glsl. Owned by the SceneRenderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace engine {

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

    void Draw(Scene& scene, int widthPixels, int heightPixels);
    size_t CachedSpriteCount() const { return _sprites.size(); }  // sprites alive at the last Draw

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    struct CachedSprite {
        std::weak_ptr<Sprite> sprite;  // expired: the entry and its texture go at the next Draw
        uint32_t texture = 0;
    };

    void DrawImage(const Image& image);
    void DrawText(const Text& text);
    void Quad(Rect r, float u0, float tBottom, float u1, float tTop, Color c, uint32_t texture, bool sdf = false);
    void Flush();
    uint32_t SpriteTexture(const std::shared_ptr<Sprite>& sprite);
    void ForgetDeadSprites();
    const Font* FontFor(bool bold);

    std::shared_ptr<Shader> _shader;
    uint32_t _vertexArray = 0, _vertexBuffer = 0, _indexBuffer = 0;
    uint32_t _white = 0;         // 1×1 white texture for plain colours
    uint64_t _generation = 0;    // context of every name here (sprites' textures too)
    uint32_t _batchTexture = 0;  // texture of the quads in _vertices
    bool _batchSdf = false;      // whether that texture is a glyph distance field
    // The variants of the UI program: plain colour (SOLID, no texture read), sprites, and text from
    // a distance field (SDF). A software renderer runs both sides of a branch, so one program with a
    // switch would cost every panel pixel the glyph path's five texture reads.
    uint32_t _solidProgram = 0, _spriteProgram = 0, _sdfProgram = 0, _boundProgram = 0;
    std::vector<Vertex> _vertices;  // this batch, reused
    size_t _indexCapacity = 0;      // quads the index buffer holds
    std::unordered_map<const Sprite*, CachedSprite> _sprites;
    std::vector<class Graphic*> _graphics;          // reused
    std::vector<std::pair<size_t, size_t>> _lines;  // wrapped lines of one text: byte ranges, reused
    std::shared_ptr<Font> _regular, _bold;
    bool _fontsTried = false;
    float _scale = 1;  // pixels per canvas unit of the canvas being drawn
};

}  // namespace engine
