// The fast path of the sea's per-frame work. Every cascade's four complex fields go through their
// 2D inverse transform in three passes over texture arrays: the rows pass (a row per workgroup)
// evolves the initial spectra to the frame's time on the way in, one dispatch for all the cascades
// updated; the columns' first step follows for all of them in one dispatch; their second step writes
// the displacement, derivative and turbulence textures on the way out (one dispatch per cascade:
// its three textures are its own); the mip chains of derivatives and turbulence are built by a
// compute kernel. Each line is a four-step radix-16 transform whose two steps meet in a scratch
// array. Gives the textures of WavesCascade's stage path (TimeDependentSpectrum,
// FastFourierTransform's IFFT2D with the permute, WavesTexturesMerger, glGenerateMipmap) within
// float rounding, and uses at most four image uniforms per kernel on either API. Shared by the
// cascades of one sea.
#pragma once

#include <memory>
#include <span>

#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/RenderTexture.h"

namespace game {

class RowColumnFFT {
public:
    static constexpr int MIN_SIZE = 16, MAX_SIZE = 256;  // the line lengths the program has kernels for

    // `size`: a power of two from MIN_SIZE to MAX_SIZE; `cascades`: how many cascades share it;
    // `shader`: game/ocean/RowColumnFFT.comp; `mipShader`: game/ocean/MipChain.comp.
    RowColumnFFT(int size, int cascades, std::shared_ptr<engine::gpu::ComputeShader> shader,
                 std::shared_ptr<engine::gpu::ComputeShader> mipShader);
    static bool Supports(int size) { return size >= MIN_SIZE && size <= MAX_SIZE && (size & (size - 1)) == 0; }
    int size() const { return _size; }
    int cascades() const { return _cascades; }

    // Takes cascade `index`'s initial spectrum (h0(k), conj h0(-k)) and wave data (kx, 1/|k|, kz,
    // ω), size × size rgba, as computed; again whenever they are recomputed.
    void SetInitials(int index, engine::gpu::RenderTexture& initialSpectrum, engine::gpu::RenderTexture& wavesData);

    // What one cascade's update writes: its three textures (derivatives and turbulence with mips),
    // its choppiness λ and its foam's step.
    struct Target {
        int index = 0;
        std::shared_ptr<engine::gpu::RenderTexture> displacement, derivatives, turbulence;
        float lambda = 1;
        float foamStep = 0;  // seconds the foam recovers over since the cascade's previous update
    };
    // Evolves the listed cascades to `time` (seconds) and refreshes their textures. Other cascades'
    // textures are left as they are.
    void CalculateWavesAtTime(float time, std::span<const Target> targets);
    // The mip chain of a square power-of-two texture from its level 0 (2 × 2 box, as glGenerateMipmap).
    void GenerateMips(const std::shared_ptr<engine::gpu::RenderTexture>& texture);

    // The bare transform, for checking it: every layer of `input` (an array of at most 2 ×
    // cascades layers, two complex fields per rgba texel) inverse-transformed, unscaled, into the
    // same layer of `output` (an array of the same shape); `applyPermute` undoes the centred order.
    void IFFT2D(const std::shared_ptr<engine::gpu::RenderTexture>& input,
                const std::shared_ptr<engine::gpu::RenderTexture>& output, bool applyPermute);

    // A size × size × layers rgba float array for compute, point-sampled.
    static std::shared_ptr<engine::gpu::RenderTexture> CreateArray(int size, int layers);

    // Which part of the work to leave out, to time the others (bench_ocean).
    bool skipRows = false, skipColumns = false, skipMips = false;
    bool useGlMips = false;  // glGenerateMipmap instead of the mip kernel

private:
    void BindArrays();

    int _size, _cascades;
    std::shared_ptr<engine::gpu::ComputeShader> _shader, _mipShader;
    std::shared_ptr<engine::gpu::RenderTexture> _spectra;  // 2 layers per cascade: h0, wave data
    std::shared_ptr<engine::gpu::RenderTexture> _lines;    // 2 layers per cascade: the rows pass's output
    std::shared_ptr<engine::gpu::RenderTexture> _scratch;  // 2 layers per cascade: between a pass's two steps
    int KERNEL_SPECTRUM_ROWS, KERNEL_COLUMNS_FIRST, KERNEL_MERGE_COLUMNS, KERNEL_TRANSFORM_ROWS,
        KERNEL_TRANSFORM_COLUMNS, KERNEL_MIPS;
    int PROP_SPECTRA, PROP_LINES, PROP_SCRATCH, PROP_LAYER_MASK, PROP_INPUT, PROP_OUTPUT, PROP_TIME, PROP_CASCADE_MASK,
        PROP_CASCADE, PROP_LAMBDA, PROP_DELTA_TIME, PROP_PERMUTE, PROP_DISPLACEMENT, PROP_DERIVATIVES, PROP_TURBULENCE,
        PROP_SOURCE, PROP_SOURCE_SIZE, PROP_MIP[3];
};

}  // namespace game
