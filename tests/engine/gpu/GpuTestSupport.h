// Helpers for GPU tests: a GL 4.3 context (or a skip saying why not), and synchronous texture
// upload and download that tests may use where the game would read back asynchronously.
#pragma once

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/RenderTexture.h"
#include "engine/gpu/Texture2D.h"
#include "tests/support/RenderFixture.h"

namespace gputest {

// Whole level 0 of `texture`, `channels` floats per texel (converted by GL), waiting for the GPU.
inline std::vector<float> Download(engine::gpu::Texture& texture, int channels, int level = 0) {
    const int w = std::max(1, texture.width() >> level), h = std::max(1, texture.height() >> level);
    const int stored = texture.StoredChannels();
    std::vector<float> raw(size_t(w) * size_t(h) * size_t(stored));
    texture.ReadStoredLevel(level, raw.data());
    std::vector<float> out(size_t(w) * size_t(h) * size_t(channels));
    for (size_t i = 0; i < size_t(w) * size_t(h); ++i)
        for (int c = 0; c < channels; ++c)
            out[i * size_t(channels) + size_t(c)] =
                c < stored ? raw[i * size_t(stored) + size_t(c)] : (c == 3 ? 1.0f : 0.0f);
    return out;
}

// Fills a render texture through a CPU texture and a GPU copy (the engine's own paths).
inline void Upload(engine::gpu::RenderTexture& target, const std::vector<float>& data) {
    const auto format =
        target.channelCount() == 2 ? engine::gpu::TextureFormat::RGFloat : engine::gpu::TextureFormat::RGBAFloat;
    engine::gpu::Texture2D staging(target.width(), target.height(), format, false);
    staging.LoadRawTextureData(std::span<const float>(data));
    staging.Apply();
    engine::gpu::Graphics::CopyTexture(staging, target);
}

}  // namespace gputest
