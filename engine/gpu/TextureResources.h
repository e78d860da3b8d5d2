// The resource store for textures: content registers prepared textures under a path, and game code
// looks them up by that path. A miss is not an error; the caller decides what to do.
#pragma once

#include <memory>
#include <string>

namespace engine::gpu {

class Texture2D;

class TextureResources {
public:
    static void Register(const std::string& path, std::shared_ptr<Texture2D> texture);
    static std::shared_ptr<Texture2D> Load(const std::string& path);  // null when nothing is there
    static void Clear();                                              // tests
};

}  // namespace engine::gpu
