/*
 * Builds sprites through two factories that fall back to a usable picture on bad sizes: one owns
 * its pixels, the other refers to a rectangle of an atlas.
 */
#include "engine/gui/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    // The sign checks come first, since a negative int cast to size_t would turn huge.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("Sprite '" + name + "': " + std::to_string(rgba.size()) + " bytes do not make " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels; using 1x1 white");
        return std::shared_ptr<Sprite>(new Sprite(std::move(name), 1, 1, {255, 255, 255, 255}));
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), width, height, std::move(rgba)));
}

std::shared_ptr<Sprite> Sprite::Region(std::string name, std::shared_ptr<Sprite> atlas, int x, int y, int width,
                                       int height) {
    ENGINE_REQUIRE(atlas && !atlas->atlas(), "Sprite::Region '" + name + "' needs an atlas of its own pixels",
                   Create(std::move(name), 1, 1, {255, 255, 255, 255}));
    // The far edge may touch the border: in an atlas 64 wide, x 48 with width 16 passes and 17
    // does not.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > atlas->width() || y + height > atlas->height()) {
        Log::Error("Sprite '" + name + "': the region is outside its atlas '" + atlas->name() +
                   "'; using the whole atlas");
        x = y = 0, width = atlas->width(), height = atlas->height();
    }
    auto region = std::shared_ptr<Sprite>(new Sprite(std::move(name), width, height, {}));
    // Shared ownership keeps the atlas alive as long as the region.
    region->_atlas = std::move(atlas);
    region->_x = x;
    region->_y = y;
    return region;
}

}  // namespace engine
