// A picture for UI images: RGBA8 pixels, rows from the top, made by content at start-up.
// Sprites are shared assets (held by std::shared_ptr), not scene objects; they never change after
// creation, so a renderer may cache its texture by the sprite's address.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite {
public:
    // `rgba` holds width × height × 4 bytes; a size mismatch is logged and gives a 1×1 white sprite.
    static std::shared_ptr<Sprite> Create(std::string name, int width, int height, std::vector<uint8_t> rgba);
    // A picture that is a rectangle of another sprite (an atlas), drawn from the atlas's texture:
    // `x`, `y` from the atlas's top-left corner, in its pixels. It has no pixels of its own. A
    // rectangle outside the atlas is logged and gives the whole atlas.
    static std::shared_ptr<Sprite> Region(std::string name, std::shared_ptr<Sprite> atlas, int x, int y, int width,
                                          int height);

    const std::string& name() const { return _name; }
    int width() const { return _width; }                             // pixels
    int height() const { return _height; }                           // pixels
    const std::vector<uint8_t>& pixels() const { return _rgba; }     // RGBA8, row 0 at the top; empty for a region
    const std::shared_ptr<Sprite>& atlas() const { return _atlas; }  // the sprite a region is cut from, or null
    int x() const { return _x; }  // a region's place in its atlas, pixels from the top-left
    int y() const { return _y; }

private:
    Sprite(std::string name, int width, int height, std::vector<uint8_t> rgba)
        : _name(std::move(name)), _width(width), _height(height), _rgba(std::move(rgba)) {}

    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _rgba;
    std::shared_ptr<Sprite> _atlas;
    int _x = 0, _y = 0;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
