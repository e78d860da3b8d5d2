#include "engine/gui/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        Log::Error("Sprite '" + name + "': " + std::to_string(rgba.size()) + " bytes do not make " +
                   std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels; using 1x1 white");
        return std::shared_ptr<Sprite>(new Sprite(std::move(name), 1, 1, {255, 255, 255, 255}));
    }
    return std::shared_ptr<Sprite>(new Sprite(std::move(name), width, height, std::move(rgba)));
}

}  // namespace engine
