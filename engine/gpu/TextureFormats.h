// Pixel formats and sampling modes shared by the GPU textures (render and CPU-side) and read-backs.
#pragma once

namespace engine::gpu {

// GPU render textures: two or four 32-bit float channels.
enum class RenderTextureFormat { RGFloat, ARGBFloat };
// CPU textures and read-back destinations: two or four 32-bit float channels.
enum class TextureFormat { RGFloat, RGBAFloat };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

constexpr int ChannelCount(RenderTextureFormat f) { return f == RenderTextureFormat::RGFloat ? 2 : 4; }
constexpr int ChannelCount(TextureFormat f) { return f == TextureFormat::RGFloat ? 2 : 4; }

}  // namespace engine::gpu
