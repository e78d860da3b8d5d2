/*
 * Copies texels between two textures on the GPU with glCopyImageSubData, which does not scale, so
 * both overloads first check that sizes and channel counts agree. They then call PrepareForGpu on
 * both, which may create storage, and give up silently when either returns 0.
 */
#include "engine/gpu/Graphics.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

#include "engine/gpu/Texture.h"
#include "engine/log/Log.h"

namespace engine::gpu {

void Graphics::CopyTexture(Texture& source, Texture& destination) {
    if (source.width() != destination.width() || source.height() != destination.height() ||
        source.channelCount() != destination.channelCount()) {
        Log::Error("GPU: CopyTexture between " + std::to_string(source.width()) + "x" +
                   std::to_string(source.height()) + " and " + std::to_string(destination.width()) + "x" +
                   std::to_string(destination.height()) + " textures of different size or format");
        return;
    }
    const GLuint src = source.PrepareForGpu(), dst = destination.PrepareForGpu();
    if (!src || !dst) return;
    // Read after PrepareForGpu, since creating a render texture sets its mip count; one not yet
    // created still reports 1.
    const int levels = std::min(source.mipCount(), destination.mipCount());
    for (int level = 0; level < levels; ++level) {
        // The size halves per level but never drops below 1: 256 × 64 at level 7 gives 2 × 1, as
        // 64 >> 7 is 0.
        const int w = std::max(1, source.width() >> level), h = std::max(1, source.height() >> level);
        glCopyImageSubData(src, GL_TEXTURE_2D, level, 0, 0, 0, dst, GL_TEXTURE_2D, level, 0, 0, 0, w, h, 1);
    }
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void Graphics::CopyTexture(Texture& source, int sourceLayer, Texture& destination, int destinationLayer) {
    // A plain 2D texture reports 0 layers but counts as one here, so layer 0 is accepted and layer
    // 1 refused.
    const auto inRange = [](const Texture& t, int layer) { return layer >= 0 && layer < std::max(1, t.layers()); };
    if (source.width() != destination.width() || source.height() != destination.height() ||
        source.channelCount() != destination.channelCount() || !inRange(source, sourceLayer) ||
        !inRange(destination, destinationLayer)) {
        Log::Error("GPU: CopyTexture from layer " + std::to_string(sourceLayer) + " to layer " +
                   std::to_string(destinationLayer) + " of textures that differ in size or format or lack the layer");
        return;
    }
    const GLuint src = source.PrepareForGpu(), dst = destination.PrepareForGpu();
    if (!src || !dst) return;
    // The layer goes in as the z offset with a depth of 1, and each side passes its own target.
    glCopyImageSubData(src, source.GlTarget(), 0, 0, 0, sourceLayer, dst, destination.GlTarget(), 0, 0, 0,
                       destinationLayer, source.width(), source.height(), 1);
    glMemoryBarrier(GL_ALL_BARRIER_BITS);
}

void Graphics::Finish() { glFinish(); }

}  // namespace engine::gpu
