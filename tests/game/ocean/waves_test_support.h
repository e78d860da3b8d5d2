// A small sea for GPU tests (N = 16 unless asked), built from the game's compute programs.
#pragma once

#include "engine/gpu/ComputeShader.h"
#include "game/ocean/WavesGenerator.h"

namespace game {

// Reaches the generator's private steps.
struct WavesGeneratorProbe {
    static void InitialiseCascades(WavesGenerator& g) { g.InitialiseCascades(); }
    static std::shared_ptr<engine::gpu::Texture2D> GetNoiseTexture(WavesGenerator& g, int n) {
        return g.GetNoiseTexture(n);
    }
    // Draws from the shared Random state, so a caller that wants a repeatable number must seed
    // with Random::InitState first.
    static float NormalRandom() { return WavesGenerator::NormalRandom(); }
    // Puts a texture where the water queries look for the last read-back, so a test can supply a
    // known field without a GPU.
    static void SetPhysicsReadback(WavesGenerator& g, std::shared_ptr<engine::gpu::Texture2D> t) {
        g.physicsReadback = std::move(t);
    }
};

// Builds a new object on each call, so a test may change the scales of its own sea without
// touching another's.
inline std::shared_ptr<WavesSettings> TestSea(float depth = 60) {
    auto s = std::make_shared<WavesSettings>();
    s->g = 9.81f;
    s->depth = depth;
    s->lambda = 0.8f;
    s->local = {.scale = 1,
                .windSpeed = 8,
                .windDirection = 20,
                .fetch = 50000,
                .spreadBlend = 0.8f,
                .swell = 0.2f,
                .peakEnhancement = 3.3f,
                .shortWavesFade = 0.01f};
    s->swell = {.scale = 0.5f,
                .windSpeed = 3,
                .windDirection = 100,
                .fetch = 200000,
                .spreadBlend = 1,
                .swell = 1,
                .peakEnhancement = 6,
                .shortWavesFade = 0.01f};
    return s;
}

// LoadSea calls this in its fixture callback, right after adding the component, because the
// cascades are expected to exist before the first frame.
inline void ConfigureSea(WavesGenerator& g, int n = 16) {
    g.size = n;
    g.wavesSettings = TestSea();
    g.fftShader = engine::gpu::ComputeShader::Load("game/ocean/FFT.comp");
    g.initialSpectrumShader = engine::gpu::ComputeShader::Load("game/ocean/InitialSpectrum.comp");
    g.timeDependentSpectrumShader = engine::gpu::ComputeShader::Load("game/ocean/TimeDependentSpectrum.comp");
    g.texturesMergerShader = engine::gpu::ComputeShader::Load("game/ocean/WavesTexturesMerger.comp");
    // Loaded together with the other programs because tests switch fastTransform after the sea is
    // configured, and both paths must then be able to run.
    g.fastFftShader = engine::gpu::ComputeShader::Load("game/ocean/RowColumnFFT.comp");
    g.mipShader = engine::gpu::ComputeShader::Load("game/ocean/MipChain.comp");
}

}  // namespace game
