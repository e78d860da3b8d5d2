// GPU-side texture operations that are not kernels: copies, queued after earlier GPU work.
#pragma once

namespace engine::gpu {

class Texture;

class Graphics {
public:
    // Copies every mip level the two textures share; sizes and channel counts must match (else one
    // error line and nothing is copied).
    static void CopyTexture(Texture& source, Texture& destination);
    // Copies level 0 of one layer of `source` into one layer of `destination` (layer 0 of a plain
    // 2D texture); same size and channel count, else one error line and nothing is copied.
    static void CopyTexture(Texture& source, int sourceLayer, Texture& destination, int destinationLayer);
    // Waits until every GPU command issued so far has run: for measuring GPU work, not for play.
    static void Finish();
};

}  // namespace engine::gpu
