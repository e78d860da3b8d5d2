/*
 * Runs one wave band on the GPU in two stages. Setup allocates the textures, then a pair of
 * dispatches turns the settings and the noise into an initial spectrum. Each update evolves that
 * spectrum to a given time, transforms four complex fields back to space and merges them into the
 * textures the ocean draws; with a RowColumnFFT set, that object does the update instead. The
 * compute programs are shared between cascades, so inputs are bound again before each dispatch.
 * One scratch texture serves both stages, which therefore cannot overlap.
 */
#include "game/ocean/WavesCascade.h"

#include "engine/gpu/ShaderGlobals.h"
#include "engine/time/Time.h"

namespace game {

using engine::gpu::RenderTextureFormat;
using engine::gpu::ShaderGlobals;

namespace {
int Id(const char* name) { return ShaderGlobals::PropertyToID(name); }
}  // namespace

WavesCascade::WavesCascade(int size, ShaderPtr initialSpectrumShader, ShaderPtr timeDependentSpectrumShader,
                           ShaderPtr texturesMergerShader, std::shared_ptr<FastFourierTransform> fft,
                           std::shared_ptr<engine::gpu::Texture2D> gaussianNoise)
    : SIZE_PROP(Id("Size")),
      LENGTH_SCALE_PROP(Id("LengthScale")),
      CUTOFF_HIGH_PROP(Id("CutoffHigh")),
      CUTOFF_LOW_PROP(Id("CutoffLow")),
      NOISE_PROP(Id("Noise")),
      H0_PROP(Id("H0")),
      H0K_PROP(Id("H0K")),
      PRECOMPUTED_DATA_PROP(Id("WavesData")),
      TIME_PROP(Id("Time")),
      Dx_Dz_PROP(Id("Dx_Dz")),
      Dy_Dxz_PROP(Id("Dy_Dxz")),
      Dyx_Dyz_PROP(Id("Dyx_Dyz")),
      Dxx_Dzz_PROP(Id("Dxx_Dzz")),
      LAMBDA_PROP(Id("Lambda")),
      DISPLACEMENT_PROP(Id("Displacement")),
      DERIVATIVES_PROP(Id("Derivatives")),
      TURBULENCE_PROP(Id("Turbulence")),
      size(size),
      initialSpectrumShader(std::move(initialSpectrumShader)),
      timeDependentSpectrumShader(std::move(timeDependentSpectrumShader)),
      texturesMergerShader(std::move(texturesMergerShader)),
      fft(std::move(fft)),
      gaussianNoise(std::move(gaussianNoise)) {
    // The constructor's parameters carry the members' names and were moved from in the initialiser
    // list, so a bare `initialSpectrumShader` here would be a null pointer; `this->` reaches the
    // member.
    KERNEL_INITIAL_SPECTRUM = this->initialSpectrumShader->FindKernel("CalculateInitialSpectrum");
    KERNEL_CONJUGATE_SPECTRUM = this->initialSpectrumShader->FindKernel("CalculateConjugatedSpectrum");
    KERNEL_TIME_DEPENDENT_SPECTRUMS = this->timeDependentSpectrumShader->FindKernel("CalculateAmplitudes");
    KERNEL_RESULT_TEXTURES = this->texturesMergerShader->FindKernel("FillResultTextures");

    const auto RGBA = RenderTextureFormat::ARGBFloat, RG = RenderTextureFormat::RGFloat;
    initialSpectrum = FastFourierTransform::CreateComputeTexture(size, RGBA);
    precomputedData = FastFourierTransform::CreateComputeTexture(size, RGBA);
    displacement = FastFourierTransform::CreateComputeTexture(size, RGBA);
    // The last argument asks for mip storage, which these two need because each update rebuilds
    // their mip chains; displacement is kept at a single level.
    derivatives = FastFourierTransform::CreateComputeTexture(size, RGBA, true);
    turbulence = FastFourierTransform::CreateComputeTexture(size, RGBA, true);
    // The merger reads the previous frame's foam memory before writing: start from a calm sea
    // (no foam, Jacobian 1) rather than whatever the new storage holds.
    turbulence->Fill(engine::Color(1, 1, 0, 1));
    // The ocean shader samples these at levels it picks itself (textureLod, texelFetch), where the
    // anisotropic filter adds nothing; on llvmpipe its sampler path turned single sea draws into
    // seconds, now and then minutes, of rasterising.
    for (const TexturePtr* t : {&displacement, &derivatives, &turbulence}) (*t)->anisoLevel = 1;
    paramsBuffer = std::make_shared<engine::gpu::ComputeBuffer>(2, int(sizeof(SpectrumSettings)));
    // Same size and format as the four fields below, since it is their partner in IFFT2D.
    buffer = FastFourierTransform::CreateComputeTexture(size, RG);
    DxDz = FastFourierTransform::CreateComputeTexture(size, RG);
    DyDxz = FastFourierTransform::CreateComputeTexture(size, RG);
    DyxDyz = FastFourierTransform::CreateComputeTexture(size, RG);
    DxxDzz = FastFourierTransform::CreateComputeTexture(size, RG);
    // Read by texel through samplers, never filtered: point sampling keeps these float textures
    // complete where linear filtering of floats is not offered (OpenGL ES without
    // OES_texture_float_linear).
    for (const TexturePtr* t : {&initialSpectrum, &precomputedData, &DxDz, &DyDxz, &DyxDyz, &DxxDzz}) {
        (*t)->filterMode = engine::gpu::FilterMode::Point;
        (*t)->anisoLevel = 1;
    }
}

void WavesCascade::CalculateInitials(WavesSettings& settings, float lengthScale, float lowCutoff, float highCutoff) {
    // A copy: changing settings.lambda later has no effect until the initials are calculated
    // again.
    lambda = settings.lambda;
    auto& shader = *initialSpectrumShader;
    shader.SetInt(SIZE_PROP, size);
    shader.SetFloat(LENGTH_SCALE_PROP, lengthScale);
    shader.SetFloat(CUTOFF_HIGH_PROP, highCutoff);
    shader.SetFloat(CUTOFF_LOW_PROP, lowCutoff);
    settings.SetParametersToShader(shader, KERNEL_INITIAL_SPECTRUM, paramsBuffer);

    // First pass: leaves H0K in the scratch texture for the second. They are separate dispatches
    // because the conjugate at k needs the value at -k, elsewhere in the tile, which must already
    // be written.
    shader.SetTexture(KERNEL_INITIAL_SPECTRUM, H0K_PROP, buffer);
    shader.SetTexture(KERNEL_INITIAL_SPECTRUM, PRECOMPUTED_DATA_PROP, precomputedData);
    shader.SetTexture(KERNEL_INITIAL_SPECTRUM, NOISE_PROP, gaussianNoise);
    // Groups per axis: 256 / 8 = 32. The division truncates, so a size that is not a multiple of 8
    // would leave the last rows and columns uncomputed.
    shader.Dispatch(KERNEL_INITIAL_SPECTRUM, size / LOCAL_WORK_GROUPS_X, size / LOCAL_WORK_GROUPS_Y, 1);

    shader.SetTexture(KERNEL_CONJUGATE_SPECTRUM, H0_PROP, initialSpectrum);
    shader.SetTexture(KERNEL_CONJUGATE_SPECTRUM, H0K_PROP, buffer);
    shader.Dispatch(KERNEL_CONJUGATE_SPECTRUM, size / LOCAL_WORK_GROUPS_X, size / LOCAL_WORK_GROUPS_Y, 1);
    // Comes last, once both passes have filled the textures handed over. A fast transform set
    // after this call would hold no spectrum for this cascade until the next one.
    if (fastFft) fastFft->SetInitials(fastIndex, *initialSpectrum, *precomputedData);
}

void WavesCascade::CalculateWavesAtTime(float time) {
    if (fastFft) {
        // FastTarget also advances the foam's clock, so it is called once per update.
        const RowColumnFFT::Target target = FastTarget(time);
        fastFft->CalculateWavesAtTime(time, {&target, 1});
        return;
    }
    const int groupsX = size / LOCAL_WORK_GROUPS_X, groupsY = size / LOCAL_WORK_GROUPS_Y;
    auto& spectrum = *timeDependentSpectrumShader;
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, Dx_Dz_PROP, DxDz);
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, Dy_Dxz_PROP, DyDxz);
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, Dyx_Dyz_PROP, DyxDyz);
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, Dxx_Dzz_PROP, DxxDzz);
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, H0_PROP, initialSpectrum);
    spectrum.SetTexture(KERNEL_TIME_DEPENDENT_SPECTRUMS, PRECOMPUTED_DATA_PROP, precomputedData);
    spectrum.SetFloat(TIME_PROP, time);
    spectrum.Dispatch(KERNEL_TIME_DEPENDENT_SPECTRUMS, groupsX, groupsY, 1);

    // One field after another, as all four share the scratch texture. This overwrites H0K, which
    // is no longer needed: the conjugate pass has already carried it into initialSpectrum. The
    // results end up back in the fields, where the merger reads them.
    for (const TexturePtr* field : {&DxDz, &DyDxz, &DyxDyz, &DxxDzz}) fft->IFFT2D(*field, buffer, true, false, true);

    auto& merger = *texturesMergerShader;
    merger.SetFloat("DeltaTime", FoamStep(time));
    merger.SetTexture(KERNEL_RESULT_TEXTURES, Dx_Dz_PROP, DxDz);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, Dy_Dxz_PROP, DyDxz);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, Dyx_Dyz_PROP, DyxDyz);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, Dxx_Dzz_PROP, DxxDzz);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, DISPLACEMENT_PROP, displacement);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, DERIVATIVES_PROP, derivatives);
    merger.SetTexture(KERNEL_RESULT_TEXTURES, TURBULENCE_PROP, turbulence);
    merger.SetFloat(LAMBDA_PROP, lambda);
    merger.Dispatch(KERNEL_RESULT_TEXTURES, groupsX, groupsY, 1);

    // After the merge, because the smaller levels are derived from the level it has just written.
    derivatives->GenerateMips();
    turbulence->GenerateMips();
}

float WavesCascade::FoamStep(float time) {
    // Updates at 1.00 and 1.04 give 0.04, and a second one at 1.04 gives 0, so repeating a time
    // does not age the foam. Going from 10 back to 2 would give -8, hence the frame's own step
    // there. The initial lastUpdate of -1 marks a cascade not yet updated.
    const float step = lastUpdate < 0 || time < lastUpdate ? float(engine::Time::deltaTime()) : time - lastUpdate;
    lastUpdate = time;
    return step;
}

// Releases only the parameter buffer, which CalculateInitials needs, so that must not run
// afterwards. The textures go with their last shared owner.
void WavesCascade::Dispose() {
    if (paramsBuffer) paramsBuffer->Release();
}

}  // namespace game
