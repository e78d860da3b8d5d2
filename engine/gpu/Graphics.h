// GPU-side texture operations that are not kernels: copies, queued after earlier GPU work.
#pragma once

namespace engine::gpu {

class Texture;

class Graphics {
public:
    // Copies every mip level the two textures share; sizes and channel counts must match (else one
    // error line and nothing is copied).
    static void CopyTexture(Texture& source, Texture& destination);
};

}  // namespace engine::gpu
