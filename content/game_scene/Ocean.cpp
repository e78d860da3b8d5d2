#include <memory>

#include "content/game_scene/GameScene.h"
#include "engine/gpu/GlContext.h"
#include "game/ocean/WavesGenerator.h"

namespace content {

using namespace engine;

namespace {

constexpr int SOFTWARE_SEA_SIZE = 64;  // cascade texels on a software rasteriser (llvmpipe)

// A moderate sea for an island in the open ocean: a 7 m/s breeze over 100 km of fetch (peak wave
// length about 50 m) and a long, narrow swell from another quarter.
std::shared_ptr<game::WavesSettings> IslandSea() {
    auto s = std::make_shared<game::WavesSettings>();
    s->g = 9.81f;
    s->depth = 60;
    s->lambda = 1;
    s->local = {.scale = 1, .windSpeed = 7, .windDirection = -30, .fetch = 100000, .spreadBlend = 0.9f,
                .swell = 0.1f, .peakEnhancement = 3.3f, .shortWavesFade = 0.02f};
    s->swell = {.scale = 0.6f, .windSpeed = 2, .windDirection = 60, .fetch = 300000, .spreadBlend = 1,
                .swell = 1, .peakEnhancement = 8, .shortWavesFade = 0.02f};
    return s;
}

}  // namespace

void BuildOcean(GameSceneParts& parts) {
    GameObject* sea = GameObject::Create("WavesGenerator");
    auto* waves = sea->AddComponent<game::WavesGenerator>();
    // A software rasteriser spends 100-300 ms a frame on three 256² cascades and about 25 ms on
    // 64²; the long waves look the same, only the finest ripples are coarser.
    waves->size = gpu::GlContext::IsSoftwareRenderer() ? SOFTWARE_SEA_SIZE : 256;
    waves->wavesSettings = IslandSea();
    waves->fftShader = gpu::ComputeShader::Load("game/ocean/FFT.comp");
    waves->initialSpectrumShader = gpu::ComputeShader::Load("game/ocean/InitialSpectrum.comp");
    waves->timeDependentSpectrumShader = gpu::ComputeShader::Load("game/ocean/TimeDependentSpectrum.comp");
    waves->texturesMergerShader = gpu::ComputeShader::Load("game/ocean/WavesTexturesMerger.comp");
    // Compiling the programs and filling the cascades are the sea's start-up cost: load steps, so
    // the menu's bar moves while they run.
    Ref<game::WavesGenerator> ref(waves);
    parts.scene->AddLoadStep("Compiling the sea", [ref] {
        game::WavesGenerator* w = ref.Get();
        if (!w || !gpu::GlContext::EnsureHeadless()) return;  // creation reports what is missing
        for (auto* program : {&w->fftShader, &w->initialSpectrumShader, &w->timeDependentSpectrumShader,
                              &w->texturesMergerShader})
            if (*program) (*program)->CompileAll();
    }, 2);
    parts.scene->AddLoadStep("Raising the sea", [ref] {
        if (game::WavesGenerator* w = ref.Get()) w->Prepare();
    }, 2);
}

}  // namespace content
