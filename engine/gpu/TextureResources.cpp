/*
 * Maps path strings to shared textures in one process-wide table; registering a path again
 * replaces its entry.
 */
#include "engine/gpu/TextureResources.h"

#include <map>

#include "engine/gpu/Texture2D.h"

namespace engine::gpu {

namespace {
std::map<std::string, std::shared_ptr<Texture2D>>& Store() {
    static std::map<std::string, std::shared_ptr<Texture2D>> store;
    return store;
}
}  // namespace

void TextureResources::Register(const std::string& path, std::shared_ptr<Texture2D> texture) {
    Store()[path] = std::move(texture);
}

std::shared_ptr<Texture2D> TextureResources::Load(const std::string& path) {
    // Uses find because operator[] would add a null entry for each missed path.
    auto it = Store().find(path);
    return it == Store().end() ? nullptr : it->second;
}

void TextureResources::Clear() { Store().clear(); }

}  // namespace engine::gpu
