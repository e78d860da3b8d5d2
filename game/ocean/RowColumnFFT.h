// The fast path of the sea's per-frame work. Every cascade's four complex fields go through their
// 2D inverse transform, each line a four-step radix-16 transform, the initial spectra evolved to the
// frame's time on the way in and the displacement, derivative and turbulence textures written on
// the way out; the mip chains of derivatives and turbulence are built by a compute kernel. Gives
// the textures of WavesCascade's stage path (TimeDependentSpectrum, FastFourierTransform's IFFT2D
// with the permute, WavesTexturesMerger, glGenerateMipmap) within float rounding. Shared by the
// cascades of one sea. Two ways to run it, the same results within float rounding:
//   - Drawn (needs a context that renders into 8 float targets at once): the spectra, then each of
//     the four steps (rows and columns, two each), are fragment kernels drawn once for all the
//     cascades updated (at most MAX_DRAWN_CASCADES), then one merge per cascade. Software
//     rasterisers write colour targets as vectors: on llvmpipe a frame of three cascades takes
//     about 0.6 to 0.85 of Compute's time.
//   - Compute: the rows pass (a row per workgroup, its steps meeting in a scratch array), the
//     columns' first step, then their second step with the merge, as compute kernels with at most
//     four image uniforms each.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/RenderTexture.h"

namespace game {

class RowColumnFFT {
public:
    static constexpr int MIN_SIZE = 16, MAX_SIZE = 256;  // the line lengths the program has kernels for
    static constexpr int MAX_DRAWN_CASCADES = 4;         // updated at once by the drawn passes

    enum class Passes { Drawn, Compute };
    // Drawn where it was measured faster: a software rasteriser's window context that can draw
    // into 8 float targets (ComputeShader::CanDrawFloatTargets) and read images in them; else Compute. A headless run
    // draws a frame now and then and updates cascade 0 alone in the others: so few lines make too few of llvmpipe's
    // 64-texel tiles to keep its threads busy when drawn, and measured slower there. A GPU keeps the compute kernels,
    // which it runs as they were written for it.
    static Passes DefaultPasses();

    // `size`: a power of two from MIN_SIZE to MAX_SIZE; `cascades`: how many cascades share it;
    // `shader`: game/ocean/RowColumnFFT.comp; `mipShader`: game/ocean/MipChain.comp.
    RowColumnFFT(int size, int cascades, std::shared_ptr<engine::gpu::ComputeShader> shader,
                 std::shared_ptr<engine::gpu::ComputeShader> mipShader, Passes passes = DefaultPasses());
    Passes passes() const { return _passes; }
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
    static std::shared_ptr<engine::gpu::RenderTexture> CreateArray(int size, int layers) {
        return CreateArray(size, size, layers);
    }
    static std::shared_ptr<engine::gpu::RenderTexture> CreateArray(int width, int height, int layers);

    // Which part of the work to leave out, to time the others (bench_ocean).
    bool skipRows = false, skipColumns = false, skipMips = false;
    bool useGlMips = false;  // glGenerateMipmap instead of the mip kernel
    // The compute kernels write the targets' displacement alone, from half the transforms (and no
    // mips): what a frame nobody draws needs for the water queries. Their derivatives and
    // turbulence, foam included, stay as they were. The drawn passes always do the whole work.
    bool displacementOnly = false;
    // When set, the drawn passes wait for the GPU after each of their passes and add its time (ms)
    // here, to see where a frame goes (bench_ocean): the spectra, the four steps, the foam copies,
    // the merges, the mips.
    struct PassTimes {
        static constexpr int COUNT = 8;
        double ms[COUNT] = {};
        static const char* Name(int pass);
    };
    PassTimes* passTimes = nullptr;

private:
    void BindArrays();
    void CalculateDrawn(float time, std::span<const Target> targets);
    void IFFT2DDrawn(const std::shared_ptr<engine::gpu::RenderTexture>& input,
                     const std::shared_ptr<engine::gpu::RenderTexture>& output, bool applyPermute);
    // The drawn transform's four steps for `fields` fields, rows first from kernel `rowsFirst`.
    void DrawRows(int rowsFirst, int fields);
    void DrawColumns(int fields);
    void DrawInto(int kernel, engine::gpu::RenderTexture& array, int layers, int width, int height);
    // With passTimes set: waits for the GPU and charges the time since the last call to `pass`.
    void Lap(int pass);

    int _size, _cascades;
    Passes _passes;
    double _lapStart = 0;
    std::shared_ptr<engine::gpu::ComputeShader> _shader, _mipShader;
    std::shared_ptr<engine::gpu::RenderTexture> _spectra;  // 2 layers per cascade: h0, wave data
    // Compute: 2 layers per cascade each, the rows pass's output and the scratch between a pass's
    // two steps. Drawn: 8 layers each, (16 × 4 cascades) × size, the steps drawing from one into the
    // other.
    std::shared_ptr<engine::gpu::RenderTexture> _lines, _scratch, _fields;
    // Drawn, where the merge cannot read the turbulence it writes: a copy of each cascade's from
    // before the update.
    std::vector<std::shared_ptr<engine::gpu::RenderTexture>> _foam;
    int KERNEL_SPECTRUM_ROWS = -1, KERNEL_COLUMNS_FIRST = -1, KERNEL_MERGE_COLUMNS = -1, KERNEL_TRANSFORM_ROWS = -1,
        KERNEL_TRANSFORM_COLUMNS = -1, KERNEL_MIPS = -1;
    int DRAW_SPECTRUM = -1, DRAW_TRANSFORM_ROWS = -1, DRAW_ROWS_SECOND = -1, DRAW_COLUMNS_FIRST = -1,
        DRAW_COLUMNS_SECOND = -1, DRAW_MERGE = -1, DRAW_OUTPUT = -1;
    int PROP_FROM, PROP_FOAM, PROP_SLOT, PROP_LAYER, PROP_CASCADES;
    int PROP_SPECTRA, PROP_LINES, PROP_SCRATCH, PROP_LAYER_MASK, PROP_INPUT, PROP_OUTPUT, PROP_TIME, PROP_CASCADE_MASK,
        PROP_CASCADE, PROP_LAMBDA, PROP_DELTA_TIME, PROP_PERMUTE, PROP_DISPLACEMENT, PROP_DERIVATIVES, PROP_TURBULENCE,
        PROP_SOURCE, PROP_SOURCE_SIZE, PROP_MIP[3], PROP_DISPLACEMENT_ONLY;
};

}  // namespace game
