/*
 * Turns the authored sea description into the two records a compute shader reads and hands them
 * over with gravity and depth. SetParametersToShader drives the work: each display record passes
 * through FillSettingsStruct, which derives the JONSWAP amplitude and peak frequency from g, fetch
 * and wind speed. The property ids are looked up once, at construction, and reused by every
 * upload.
 */
#include "game/ocean/WavesSettings.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/gpu/ShaderGlobals.h"

namespace game {

using engine::gpu::ShaderGlobals;

WavesSettings::WavesSettings()
    : G_PROP(ShaderGlobals::PropertyToID("GravityAcceleration")),
      DEPTH_PROP(ShaderGlobals::PropertyToID("Depth")),
      SPECTRUMS_PROP(ShaderGlobals::PropertyToID("Spectrums")) {}

void WavesSettings::SetParametersToShader(engine::gpu::ComputeShader& shader, int kernel,
                                          const std::shared_ptr<engine::gpu::ComputeBuffer>& buffer) {
    shader.SetFloat(G_PROP, g);
    shader.SetFloat(DEPTH_PROP, depth);
    // Both slots are packed before SetData so that the upload carries this call's values.
    FillSettingsStruct(local, spectrums[0]);
    FillSettingsStruct(swell, spectrums[1]);
    buffer->SetData(std::span<const SpectrumSettings>(spectrums));
    shader.SetBuffer(kernel, SPECTRUMS_PROP, buffer);
}

void WavesSettings::FillSettingsStruct(const DisplaySpectrumSettings& display, SpectrumSettings& settings) const {
    settings.scale = display.scale;
    // Degrees to radians: 90 becomes about 1.571.
    settings.angle = display.windDirection / 180.0f * 3.1415927f;
    settings.spreadBlend = display.spreadBlend;
    // Swell never goes up as zero: 0 becomes 0.01, and 1.5 becomes 1.
    settings.swell = std::clamp(display.swell, 0.01f, 1.0f);
    settings.alpha = JonswapAlpha(g, display.fetch, display.windSpeed);
    settings.peakOmega = JonswapPeakFrequency(g, display.fetch, display.windSpeed);
    settings.gamma = display.peakEnhancement;
    settings.shortWavesFade = display.shortWavesFade;
}

// Values are not checked: a zero wind, fetch or g gives 0 or infinity, uploaded as it is.
float WavesSettings::JonswapAlpha(float g, float fetch, float windSpeed) {
    // With g 9.81, fetch 100000 and wind 10 the base is 9810 and the result about 0.010.
    return 0.076f * std::pow(g * fetch / windSpeed / windSpeed, -0.22f);
}

float WavesSettings::JonswapPeakFrequency(float g, float fetch, float windSpeed) {
    // The same inputs give a base of about 10391 and a peak near 1.04.
    return 22.0f * std::pow(windSpeed * fetch / g / g, -0.33f);
}

}  // namespace game
