/*
 * Dispatches one butterfly stage after another over a pair of bound textures, rows first and then
 * columns. One ping-pong flag, carried from rows to columns, tells the program which way to go
 * between the two. The table of twiddles and indices is built once in the constructor and bound
 * for both passes. After the stages the result is copied if it is wanted in the other texture, and
 * the inverse can then permute and scale it in place.
 */
#include "game/ocean/FastFourierTransform.h"

#include <bit>

#include "engine/gpu/Graphics.h"
#include "engine/gpu/ShaderGlobals.h"

namespace game {

using engine::gpu::ComputeShader;
using engine::gpu::RenderTexture;
using engine::gpu::RenderTextureFormat;
using engine::gpu::ShaderGlobals;

namespace {
// Floor of the base-2 logarithm: 256 has a bit width of 9 and gives 8. Zero and negative values
// give 0, so no stages.
int Log2(int n) { return n > 0 ? std::bit_width(unsigned(n)) - 1 : 0; }
}  // namespace

FastFourierTransform::FastFourierTransform(int size, std::shared_ptr<ComputeShader> fftShader)
    : PROP_ID_PRECOMPUTE_BUFFER(ShaderGlobals::PropertyToID("PrecomputeBuffer")),
      PROP_ID_PRECOMPUTED_DATA(ShaderGlobals::PropertyToID("PrecomputedData")),
      PROP_ID_BUFFER0(ShaderGlobals::PropertyToID("Buffer0")),
      PROP_ID_BUFFER1(ShaderGlobals::PropertyToID("Buffer1")),
      PROP_ID_SIZE(ShaderGlobals::PropertyToID("Size")),
      PROP_ID_STEP(ShaderGlobals::PropertyToID("Step")),
      PROP_ID_PINGPONG(ShaderGlobals::PropertyToID("PingPong")),
      _size(size),
      _fftShader(std::move(fftShader)) {
    KERNEL_PRECOMPUTE = _fftShader->FindKernel("PrecomputeTwiddleFactorsAndInputIndices");
    KERNEL_HORIZONTAL_STEP_FFT = _fftShader->FindKernel("HorizontalStepFFT");
    KERNEL_VERTICAL_STEP_FFT = _fftShader->FindKernel("VerticalStepFFT");
    KERNEL_HORIZONTAL_STEP_IFFT = _fftShader->FindKernel("HorizontalStepInverseFFT");
    KERNEL_VERTICAL_STEP_IFFT = _fftShader->FindKernel("VerticalStepInverseFFT");
    KERNEL_SCALE = _fftShader->FindKernel("Scale");
    KERNEL_PERMUTE = _fftShader->FindKernel("Permute");
    // Must come after the kernel lookups, as the precompute dispatch uses one of them.
    _precomputedData = PrecomputeTwiddleFactorsAndInputIndices();
}

std::shared_ptr<RenderTexture> FastFourierTransform::CreateComputeTexture(int size, RenderTextureFormat format,
                                                                          bool withMips) {
    auto rt = std::make_shared<RenderTexture>(size, size, 0, format, engine::gpu::RenderTextureReadWrite::Linear);
    rt->useMipMap = withMips;
    rt->autoGenerateMips = false;
    rt->anisoLevel = 6;
    rt->filterMode = engine::gpu::FilterMode::Trilinear;
    rt->wrapMode = engine::gpu::TextureWrapMode::Repeat;
    rt->enableRandomWrite = true;
    rt->Create();
    return rt;
}

std::shared_ptr<RenderTexture> FastFourierTransform::PrecomputeTwiddleFactorsAndInputIndices() {
    const int logN = Log2(_size);
    auto rt = std::make_shared<RenderTexture>(logN, _size, 0, RenderTextureFormat::ARGBFloat,
                                              engine::gpu::RenderTextureReadWrite::Linear);
    rt->filterMode = engine::gpu::FilterMode::Point;
    rt->wrapMode = engine::gpu::TextureWrapMode::Repeat;
    rt->enableRandomWrite = true;
    rt->Create();
    _fftShader->SetInt(PROP_ID_SIZE, _size);
    _fftShader->SetTexture(KERNEL_PRECOMPUTE, PROP_ID_PRECOMPUTE_BUFFER, rt);
    // Half of N is divided by the group height: N = 256 gives 8 × 16 groups, while N = 8 would
    // give none, hence sizes that are multiples of 16.
    _fftShader->Dispatch(KERNEL_PRECOMPUTE, logN, _size / 2 / LOCAL_WORK_GROUPS_Y, 1);
    return rt;
}

void FastFourierTransform::Stages(int kernel, const std::shared_ptr<RenderTexture>& input,
                                  const std::shared_ptr<RenderTexture>& buffer, int logN, bool& pingPong) {
    // Textures are bound per kernel, so rows and columns each set all three. The pair keeps its
    // slots through the stages; only the flag changes direction.
    _fftShader->SetTexture(kernel, PROP_ID_PRECOMPUTED_DATA, _precomputedData);
    _fftShader->SetTexture(kernel, PROP_ID_BUFFER0, input);
    _fftShader->SetTexture(kernel, PROP_ID_BUFFER1, buffer);
    for (int s = 0; s < logN; ++s) {
        _fftShader->SetInt(PROP_ID_STEP, s);
        // Flipped before the dispatch, so a transform's first stage runs with true, and true after
        // a stage means the latest result is in `buffer`.
        pingPong = !pingPong;
        _fftShader->SetBool(PROP_ID_PINGPONG, pingPong);
        if (_flagCount < int(std::size(_flags))) _flags[_flagCount++] = pingPong;
        _fftShader->Dispatch(kernel, _size / LOCAL_WORK_GROUPS_X, _size / LOCAL_WORK_GROUPS_Y, 1);
    }
}

void FastFourierTransform::Run(int horizontalKernel, int verticalKernel, const std::shared_ptr<RenderTexture>& input,
                               const std::shared_ptr<RenderTexture>& buffer, bool resultInInput) {
    const int logN = Log2(_size);
    bool pingPong = false;
    _flagCount = 0;
    Stages(horizontalKernel, input, buffer, logN, pingPong);
    Stages(verticalKernel, input, buffer, logN, pingPong);  // the flag carries on from the rows
    // Two passes of logN stages make an even number of flips, 16 for N = 256, so the flag ends
    // false with the result in `input`. A result wanted in `buffer` costs a copy.
    if (pingPong && resultInInput) engine::gpu::Graphics::CopyTexture(*buffer, *input);
    if (!pingPong && !resultInInput) engine::gpu::Graphics::CopyTexture(*input, *buffer);
}

void FastFourierTransform::PostPass(int kernel, const std::shared_ptr<RenderTexture>& target) {
    // Set again because the program is shared, and another user may have left its own Size there.
    _fftShader->SetInt(PROP_ID_SIZE, _size);
    _fftShader->SetTexture(kernel, PROP_ID_BUFFER0, target);
    _fftShader->Dispatch(kernel, _size / LOCAL_WORK_GROUPS_X, _size / LOCAL_WORK_GROUPS_Y, 1);
}

void FastFourierTransform::IFFT2D(const std::shared_ptr<RenderTexture>& input,
                                  const std::shared_ptr<RenderTexture>& buffer, bool resultInInput, bool applyScale,
                                  bool applyPermute) {
    Run(KERNEL_HORIZONTAL_STEP_IFFT, KERNEL_VERTICAL_STEP_IFFT, input, buffer, resultInInput);
    const auto& target = resultInInput ? input : buffer;
    // Both post-passes rewrite the target in place, so they have to wait until Run has put the
    // result there.
    if (applyPermute) PostPass(KERNEL_PERMUTE, target);
    if (applyScale) PostPass(KERNEL_SCALE, target);
}

void FastFourierTransform::FFT2D(const std::shared_ptr<RenderTexture>& input,
                                 const std::shared_ptr<RenderTexture>& buffer, bool resultInInput) {
    Run(KERNEL_HORIZONTAL_STEP_FFT, KERNEL_VERTICAL_STEP_FFT, input, buffer, resultInInput);
}

}  // namespace game
