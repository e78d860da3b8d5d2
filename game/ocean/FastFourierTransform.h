// Two-dimensional radix-2 Fourier transforms of square float textures on the GPU, one butterfly
// stage per dispatch, ping-ponging between two textures. One instance of size N is shared by the
// three wave cascades; it owns its twiddle table and shares the compute program.
#pragma once

#include <memory>

#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/RenderTexture.h"

namespace game {

class FastFourierTransform {
public:
    // `size` is a power of two and a multiple of 16; `fftShader` holds the seven kernels.
    FastFourierTransform(int size, std::shared_ptr<engine::gpu::ComputeShader> fftShader);

    // Inverse transform of `input` (N × N complex, two float channels) with `buffer` (same format)
    // as the ping-pong partner; the result ends in `input` when `resultInInput`, else in `buffer`.
    // `applyPermute` undoes the centred frequency order, `applyScale` divides by N².
    void IFFT2D(const std::shared_ptr<engine::gpu::RenderTexture>& input,
                const std::shared_ptr<engine::gpu::RenderTexture>& buffer, bool resultInInput, bool applyScale,
                bool applyPermute);
    // Forward transform, no post-passes.
    void FFT2D(const std::shared_ptr<engine::gpu::RenderTexture>& input,
               const std::shared_ptr<engine::gpu::RenderTexture>& buffer, bool resultInInput);

    // A new size × size texture for compute: no depth, linear, optional mips (regenerated only on
    // request), anisotropy 6, trilinear, repeat, random write, created on the GPU.
    static std::shared_ptr<engine::gpu::RenderTexture> CreateComputeTexture(int size,
                                                                            engine::gpu::RenderTextureFormat format,
                                                                            bool withMips = false);

    int size() const { return _size; }
    const std::shared_ptr<engine::gpu::RenderTexture>& PrecomputedData() const { return _precomputedData; }
    // Ping-pong flags of the stages dispatched by the latest transform, in order (diagnostics, tests).
    const bool* LastPingPongFlags(int& count) const {
        count = _flagCount;
        return _flags;
    }

    static constexpr int LOCAL_WORK_GROUPS_X = 8;
    static constexpr int LOCAL_WORK_GROUPS_Y = 8;

private:
    std::shared_ptr<engine::gpu::RenderTexture> PrecomputeTwiddleFactorsAndInputIndices();
    // The stages of both passes and the copy that puts the result where it is asked for.
    void Run(int horizontalKernel, int verticalKernel, const std::shared_ptr<engine::gpu::RenderTexture>& input,
             const std::shared_ptr<engine::gpu::RenderTexture>& buffer, bool resultInInput);
    void Stages(int kernel, const std::shared_ptr<engine::gpu::RenderTexture>& input,
                const std::shared_ptr<engine::gpu::RenderTexture>& buffer, int logN, bool& pingPong);
    void PostPass(int kernel, const std::shared_ptr<engine::gpu::RenderTexture>& target);

    const int PROP_ID_PRECOMPUTE_BUFFER;
    const int PROP_ID_PRECOMPUTED_DATA;
    const int PROP_ID_BUFFER0;
    const int PROP_ID_BUFFER1;
    const int PROP_ID_SIZE;
    const int PROP_ID_STEP;
    const int PROP_ID_PINGPONG;

    int _size;  // N
    std::shared_ptr<engine::gpu::ComputeShader> _fftShader;
    int KERNEL_PRECOMPUTE;
    int KERNEL_HORIZONTAL_STEP_FFT;
    int KERNEL_VERTICAL_STEP_FFT;
    int KERNEL_HORIZONTAL_STEP_IFFT;
    int KERNEL_VERTICAL_STEP_IFFT;
    int KERNEL_SCALE;
    int KERNEL_PERMUTE;
    std::shared_ptr<engine::gpu::RenderTexture> _precomputedData;  // logN × N, rgba32f, point, repeat

    bool _flags[64] = {};  // enough for N up to 2^32
    int _flagCount = 0;
};

}  // namespace game
